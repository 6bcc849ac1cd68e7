/*
 * A button-like row made of a number label, a wrapping name label and, when a delete action is
 * given, an icon button. It paints its own rounded background. The tap and delete behaviour come
 * from the callbacks passed in. applyColours keeps the text and icon colours in step with the fill
 * that paintEvent picks from the selection and darkness.
 */
#include "ListItemReader.h"

#include "kit/IconButton.h"
#include "kit/Look.h"
#include "reader/PageControlBloc.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace zelvo {

ListItemReader::ListItemReader(const BookPlace& row, bool selected, bool dark,
                               std::function<void()> onTap, std::function<void()> onDelete,
                               QWidget* parent)
    : QAbstractButton(parent), row_(row), selected_(selected), dark_(dark),
      number_(new QLabel(shownNumber(row), this)), name_(new QLabel(row.name, this)) {
    setObjectName(QStringLiteral("listItemReader"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(shownNumber(row) + QLatin1Char(' ') + row.name);
    // Plain text makes a name that contains markup characters show literally, not as rich text.
    number_->setTextFormat(Qt::PlainText);
    name_->setTextFormat(Qt::PlainText);
    name_->setWordWrap(true);
    // With this minimum width, names in different rows start at the same x while their numbers fit
    // in 36 px.
    number_->setMinimumWidth(36);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 8, 10);
    layout->setSpacing(10);
    layout->addWidget(number_, 0, Qt::AlignVCenter);
    layout->addWidget(name_, 1);
    // An empty std::function tests false, so section rows get no delete button and delete_ stays
    // null.
    if (onDelete) {
        delete_ = new IconButton("reader.delete_bookmark", 18, this);
        delete_->setObjectName(QStringLiteral("deleteBookmark"));
        connect(delete_, &QToolButton::clicked, this, [onDelete] { onDelete(); });
        layout->addWidget(delete_, 0, Qt::AlignVCenter);
    }
    connect(this, &QAbstractButton::clicked, this, [onTap] { onTap(); });
    applyColours();
}

QString ListItemReader::shownNumber(const BookPlace& row) {
    // Adds one to the page index the bloc returns for the row. For example, index 0 shows as "1".
    return QString::number(PageControlBloc::pageIndexOf(row) + 1);
}

void ListItemReader::setShownName(const QString& name) {
    name_->setText(name);
    // The accessible name is rebuilt so a screen reader hears the same name the label shows.
    setAccessibleName(shownNumber(row_) + QLatin1Char(' ') + name);
}

void ListItemReader::setSelected(bool selected) {
    // LeftPageReader calls this for every row on each redraw, so an unchanged row does no
    // restyling or repaint.
    if (selected == selected_)
        return;
    selected_ = selected;
    applyColours();
    update();
}

void ListItemReader::applyColours() {
    // White text sits on the selected fill or the dark fill; otherwise the text uses the
    // light-mode text colour.
    const QColor text = selected_ || dark_ ? QColor(Qt::white) : Colors::textColor;
    const QString css = QStringLiteral("color: %1; background: transparent;").arg(cssColor(text));
    number_->setStyleSheet(css);
    name_->setStyleSheet(css);
    if (delete_)
        delete_->showIcon(QStringLiteral("assets/icons/delete.svg"), text);
}

void ListItemReader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill;
    // Precedence: selection first, then pressed, then hover or focus, then darkness. Pressed uses
    // the same colour as hover at alpha 90 instead of 40.
    if (selected_)
        fill = Colors::primaryColor;
    else if (isDown())
        fill = QColor(0x00, 0xA6, 0x51, 90);
    else if (underMouse() || hasFocus())
        fill = QColor(0x00, 0xA6, 0x51, 40);
    else if (dark_)
        fill = Colors::menuItemColorNight;
    else
        fill = palette().color(QPalette::Window);
    QPainterPath shape;
    // The half-pixel inset keeps the antialiased edge of the rounded rect inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(shape, fill);
}

} // namespace zelvo
