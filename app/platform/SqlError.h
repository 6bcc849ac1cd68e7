#pragma once

#include "PlatformError.h"

namespace zelvo::platform {

class SqlError : public PlatformError {
public:
    // `Damaged`: the file is not a database or its content is malformed, as opposed to a
    // failure of the moment (no such folder, no permission, the file is busy).
    enum class Cause { Failed, Damaged };

    explicit SqlError(const QString& message, Cause cause = Cause::Failed)
        : PlatformError(message), cause_(cause) {}
    Cause cause() const { return cause_; }
    bool isDamaged() const { return cause_ == Cause::Damaged; }

private:
    Cause cause_;
};

} // namespace zelvo::platform
