#pragma once

#include "BookPlace.h"

namespace zelvo {

// One entry of a book's table of contents.
using Sections = BookPlace;

} // namespace zelvo
