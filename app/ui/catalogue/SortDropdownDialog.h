#pragma once

#include "settings/Sort.h"

#include <QRect>
#include <array>
#include <functional>

class QWidget;

namespace zelvo {

// The sort popup: three rows (time, name, price) under the sort button. A first tap on a row
// chooses its base order; each further tap on the same row flips to the reverse and back.
class SortDropdownDialog {
public:
    using SelectAction = std::function<void(Sort)>;
    static constexpr int cardWidth = 170;
    static constexpr int rowHeight = 44;
    static constexpr int gapBelowButton = 10;

    struct Row {
        const char* labelKey;
        Sort base;
        Sort reverse;
    };
    static const std::array<Row, 3>& rows();

    // What a tap on the row chooses with the given current order.
    static Sort choiceFor(const Row& row, Sort current);
    // How the row's sort icon shows: absent, upright (base order) or upside down (reverse).
    enum class Marker { none, base, reverse };
    static Marker markerFor(const Row& row, Sort current);

    // Opens the popup with its left edge under the button's box (window coordinates).
    static void show(QWidget* context, Sort current, SelectAction onSelect, const QRect& buttonBox);
};

} // namespace zelvo
