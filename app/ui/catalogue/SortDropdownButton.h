#pragma once

#include "settings/Sort.h"

#include <QPushButton>
#include <functional>

namespace zelvo {

// The sort control of a list page: "sort" and a chevron in a bordered box; a tap opens the
// sort popup under it.
class SortDropdownButton : public QPushButton {
    Q_OBJECT
public:
    using SelectAction = std::function<void(Sort)>;
    static constexpr QSize boxSize{170, 40};

    SortDropdownButton(Sort current, SelectAction onSelect, QWidget* parent = nullptr);

private:
    Sort current_;
    SelectAction onSelect_;
};

} // namespace zelvo
