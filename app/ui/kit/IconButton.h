#pragma once

#include <QToolButton>

namespace zelvo {

// A flat button of one icon: named by a text id (read out, and shown as its tooltip), reached by
// Tab, with a pointing cursor.
class IconButton : public QToolButton {
    Q_OBJECT
public:
    IconButton(const char* nameKey, int iconSide, QWidget* parent);

    // Shows the asset's icon in the colour.
    void showIcon(const QString& asset, const QColor& tint);
};

} // namespace zelvo
