#pragma once

#include <QLabel>

namespace zelvo {

// A one-line label that takes the width its layout gives it and, when its text does not fit,
// shows the beginning with "…" at the end (whatever its alignment) and the whole text in a
// tooltip. `text()` and the accessible name keep the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The text as drawn at the present width.
    QString shownText() const;
    bool isElided() const { return shownText() != text(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zelvo
