#pragma once

#include <QPushButton>

namespace zelvo {

// A flat push button whose one-line text takes the width its layout gives it: a text that does
// not fit shows its beginning with "…" at the end and the whole text in a tooltip. `text()`
// keeps the whole text.
class ElidedButton : public QPushButton {
    Q_OBJECT
public:
    explicit ElidedButton(QWidget* parent = nullptr);

    // The text as drawn at the present width.
    QString shownText() const;
    bool isElided() const { return shownText() != text(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int textWidth() const;
};

} // namespace zelvo
