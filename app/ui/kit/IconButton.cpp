#include "IconButton.h"

#include "AssetIcons.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace zelvo {
namespace {

constexpr double hoverWashOpacity = 0.14;
constexpr double pressedWashOpacity = 0.24;
constexpr qreal washCornerRadius = 6;

} // namespace

IconButton::IconButton(const char* nameKey, int iconSide, QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setIconSize(QSize(iconSide, iconSide));
    setAccessibleName(qtTrId(nameKey));
    setToolTip(accessibleName());
}

void IconButton::showIcon(const QString& asset, const QColor& tint) {
    tint_ = tint;
    setIcon(AssetIcons::tintedIcon(asset, iconSize(), tint));
}

// The style's own hover panel is filled with the palette's button colour, which is a filled
// button's colour (light, or the accent), and hides a light icon; the wash is drawn here instead.
void IconButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const bool pressed = option.state & QStyle::State_Sunken;
    const bool hovered = (option.state & QStyle::State_MouseOver) && isEnabled();
    if (pressed || hovered) {
        QColor wash = washColour();
        wash.setAlphaF(pressed ? pressedWashOpacity : hoverWashOpacity);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawRoundedRect(QRectF(rect()), washCornerRadius, washCornerRadius);
    }
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_Raised);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

QColor IconButton::washColour() const {
    return tint_.isValid() ? tint_ : palette().color(QPalette::WindowText);
}

} // namespace zelvo
