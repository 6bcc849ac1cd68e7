#pragma once

#include <QFrame>
#include <QList>

namespace zelvo {

// The plain top bar of the reader and the player page: the given controls at its right end.
class EmptyToolbar : public QFrame {
    Q_OBJECT
public:
    explicit EmptyToolbar(bool dark = false, const QList<QWidget*>& controls = {},
                          QWidget* parent = nullptr);

    // Paints the bar in the night card colour, or in the look's card colour.
    void setDark(bool dark);
};

} // namespace zelvo
