#pragma once

#include "MyNestedAppBar.h"

namespace zelvo {

class NavigationStack;

// The profile entry until the account pages come: a note that they are coming and the rows
// that open the list pages and the language sheet.
class ProfilePlaceholder : public MyNestedAppBar {
    Q_OBJECT
public:
    ProfilePlaceholder(NavigationStack& windowStack, QWidget* parent);

private:
    NavigationStack& windowStack_;
};

} // namespace zelvo
