#pragma once

namespace zelvo {

// The navigation entries of the application.
enum class NavbarItem {
    home,
    books,
    audiobooks,
    shop,
    profile,
    authors,
    payments,
    readed,
    saved,
    discount,
};

} // namespace zelvo
