#pragma once

class QWidget;

namespace zelvo {

struct Items;

// The sheet of a downloaded title: its title and author over one row that removes the title's
// downloaded files, then its local state, then an audiobook's stored chapter list. A step that
// fails stops the rest, keeps the local state and shows a notice; the sheet closes either way.
void showBookDeleteBottomSheet(QWidget* context, const Items& item);

} // namespace zelvo
