#pragma once

#include "BookPlace.h"

namespace zelvo {

// One bookmark of a book, shipped with the file or added by the reader.
using Bookmark = BookPlace;

} // namespace zelvo
