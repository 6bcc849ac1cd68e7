/*
 * Draws a button as a rounded box filled with the given colour, with "Aa" in a text colour chosen
 * for that fill. The border shows whether it is selected or has focus.
 */
#include "AaWidget.h"

#include "reader/ColorExtensions.h"
#include "settings/Colors.h"

#include <QPainter>

namespace zelvo {
namespace {
constexpr int margin = 6;
constexpr int boxHeight = 48;
constexpr qreal radius = 5;
} // namespace

AaWidget::AaWidget(const QColor& color, bool selected, QWidget* parent)
    : QAbstractButton(parent), color_(color), selected_(selected) {
    setObjectName(QStringLiteral("aaWidget"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Selection is kept in selected_ and changed only by setSelected, not by clicks toggling a
    // checked state.
    setCheckable(false);
    // The minimum height fits the 48 px box plus 6 px above and below: 60.
    setMinimumHeight(boxHeight + 2 * margin);
}

void AaWidget::setSelected(bool selected) {
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

void AaWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is centred vertically: in a 70 px tall widget its top is at (70 - 48) / 2 = 11, and
    // it spans the width less 6 px on each side.
    const QRectF box(margin, (height() - boxHeight) / 2.0, width() - 2 * margin, boxHeight);
    const QPen border = selected_ ? QPen(Colors::primaryColor, 1) : QPen(Colors::greyColor, 0.7);
    // Focus takes precedence over the selection border and draws a 2 px primary pen.
    painter.setPen(hasFocus() ? QPen(Colors::primaryColor, 2) : border);
    painter.setBrush(color_);
    painter.drawRoundedRect(box, radius, radius);
    QFont font = this->font();
    font.setPixelSize(18);
    painter.setFont(font);
    // getTextColor derives the colour of the letters from the fill colour.
    painter.setPen(ColorExtensions::getTextColor(color_));
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("Aa"));
}

} // namespace zelvo
