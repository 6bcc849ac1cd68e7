#pragma once

#include "PlatformError.h"

namespace zelvo::platform {

class SqlError : public PlatformError {
public:
    using PlatformError::PlatformError;
};

} // namespace zelvo::platform
