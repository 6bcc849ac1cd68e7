#pragma once

#include "MyNestedAppBar.h"

namespace zelvo {

class NavigationStack;

// Stands where an account page (sign-in, login change) goes until that page is placed: its title
// and a note that it is coming. Escape and the back arrow close it.
class AccountPageStandIn : public MyNestedAppBar {
    Q_OBJECT
public:
    AccountPageStandIn(const char* titleKey, NavigationStack& stack);
};

} // namespace zelvo
