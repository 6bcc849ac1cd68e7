#pragma once

#include "CompactListPage.h"

namespace zelvo {

struct Author;

// One author's titles in the app-wide order, chosen from the sort action; the title is the
// author's name in the interface script.
class AuthorsBookPage : public CompactListPage {
    Q_OBJECT
public:
    AuthorsBookPage(const Author& author, NavigationStack& windowStack, QWidget* parent);
};

} // namespace zelvo
