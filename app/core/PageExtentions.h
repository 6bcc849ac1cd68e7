#pragma once

#include "core/Pages.h"

#include <QString>
#include <array>
#include <optional>

namespace zelvo {

class PageExtentions {
public:
    PageExtentions() = delete;

    static constexpr std::array<Pages, 10> values{
        Pages::allBooks,    Pages::allAudios,  Pages::qvBooks, Pages::qvAudios,
        Pages::shop,        Pages::audio,      Pages::book,    Pages::qavmirBooks,
        Pages::qavmirAudio, Pages::authorsBook};

    // The translated title of the category's show-all page; nothing for the categories that only
    // name a list's settings (`shop`, `audio`, `book`) and for `authorsBook`.
    static std::optional<QString> getTitleText(Pages page);
};

} // namespace zelvo
