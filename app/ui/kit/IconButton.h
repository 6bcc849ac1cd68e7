#pragma once

#include <QColor>
#include <QToolButton>

namespace zelvo {

// A flat button of one icon: named by a text id (read out, and shown as its tooltip), reached by
// Tab, with a pointing cursor. Hovered or pressed, it lays a faint wash of its icon's colour
// under the icon, so the icon stays readable on either look.
class IconButton : public QToolButton {
    Q_OBJECT
public:
    IconButton(const char* nameKey, int iconSide, QWidget* parent);

    // Shows the asset's icon in the colour.
    void showIcon(const QString& asset, const QColor& tint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor washColour() const;

    QColor tint_;
};

} // namespace zelvo
