#include "EmptyToolbar.h"

#include "CachedShadowEffect.h"
#include "Look.h"
#include "Toolbar.h"
#include "settings/Colors.h"

#include <QHBoxLayout>

namespace zelvo {

EmptyToolbar::EmptyToolbar(bool dark, const QList<QWidget*>& controls, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("emptyToolbar"));
    setFixedHeight(Toolbar::barHeight);
    setGraphicsEffect(new CachedShadowEffect(10, QPointF(0, 2), QColor(0, 0, 0, 40), this));
    setDark(dark);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->addStretch(1);
    for (QWidget* control : controls)
        row->addWidget(control);
}

void EmptyToolbar::setDark(bool dark) {
    const QColor fill = dark ? Colors::cardColorNight : Look::current().loginCard;
    setStyleSheet(QStringLiteral("#emptyToolbar { background: %1; }").arg(cssColor(fill)));
}

} // namespace zelvo
