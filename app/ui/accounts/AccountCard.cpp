/*
 * Builds the card of an account dialog: a QFrame styled from the look, with one vertical layout
 * that addTitle and addLink fill in call order. openOver hands the card to OverlayDialog, which
 * shows it centred over the context's window behind a dimmed or clear shade. close and
 * showSnackbar then act on that enclosing dialog.
 */
#include "AccountCard.h"

#include "kit/Look.h"
#include "kit/OverlayDialog.h"
#include "kit/SnackBar.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

AccountCard::AccountCard(const QString& name, int width, const Look& look, QWidget* parent)
    : QFrame(parent), column_(new QVBoxLayout(this)), textColor_(look.textDark) {
    // The object name is also the id selector in the style sheet below, so the background,
    // rounding and border apply to the card itself and not to frames inside it.
    setObjectName(name);
    setFixedWidth(width);
    // The QLabel rule gives every label inside the card the dark text colour, whatever the label's
    // own object name.
    setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 16px;"
                                 " border: 1px solid rgba(0, 0, 0, 30); }"
                                 "QLabel { color: %3; }")
                      .arg(name, cssColor(look.loginCard), cssColor(look.textDark)));
    column_->setContentsMargins(32, 28, 32, 28);
    column_->setSpacing(14);
}

QLabel* AccountCard::addTitle(const QString& text) {
    auto* title = new QLabel(text, this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    // Plain text, so a title containing markup characters is shown exactly as given.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: bold;"));
    column_->addWidget(title);
    // The dialog is announced by its title.
    setAccessibleName(text);
    return title;
}

QPushButton* AccountCard::addLink(const QString& text, const QString& color,
                                  std::function<void()> onPress, Qt::Alignment alignment) {
    auto* link = new QPushButton(text, this);
    link->setAccessibleName(text);
    link->setCursor(Qt::PointingHandCursor);
    link->setFlat(true);
    link->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-size: 15px;"
                                       " padding: 4px; background: transparent; }"
                                       "QPushButton:focus { text-decoration: underline; }")
                            .arg(color));
    column_->addWidget(link, 0, alignment);
    // The action moves into the lambda, and the card is the connection's context, so the
    // connection ends when the card is destroyed.
    connect(link, &QPushButton::clicked, this, [onPress = std::move(onPress)] { onPress(); });
    return link;
}

OverlayDialog* AccountCard::openOver(QWidget* context, Barrier barrier) {
    // An alpha of 138 out of 255 is a black shade of about 54 percent; the transparent barrier
    // shades nothing.
    const QColor shade =
        barrier == Barrier::dimmed ? QColor(0, 0, 0, 138) : QColor(Qt::transparent);
    return OverlayDialog::open(context, this, &OverlayDialog::centred, shade);
}

void AccountCard::close() {
    OverlayDialog::closeEnclosing(this);
}

void AccountCard::showSnackbar(const QString& text) {
    // Falls back to the card itself when it has no parent, for example before it has been opened
    // over a window.
    QWidget* dialog = parentWidget() ? parentWidget() : this;
    new SnackBar(text, dialog); // owned by the dialog, deletes itself when it has been shown
}

} // namespace zelvo
