#pragma once

#include "platform/SqlResult.h"

namespace zelvo {

// The same rows without the columns that are NULL in every row. Rows read from an answer that
// carried only some of a table's fields then keep no cell for the others; written with their
// own columns, the rows leave those NULL all the same. Rows without any row keep their columns.
platform::SqlResult withoutNullColumns(const platform::SqlResult& rows);

} // namespace zelvo
