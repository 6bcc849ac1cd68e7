/*
 * Builds the account menu: a ChoicePopup headed by the user's full name from Preferences, with
 * entries for change login, log out and delete account. Each entry opens its own dialog over the
 * window the menu was opened from. show creates the menu and places it in the available area by
 * alignedIn, using the class's alignX and alignY.
 */
#include "AccountPopupMenuDialog.h"

#include "ChangeLoginDesktop.h"
#include "DeleteAlertDialog.h"
#include "LogoutConfirmDialog.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "settings/Preferences.h"

#include <QLabel>
#include <QPointer>

namespace zelvo {
namespace {

constexpr int entryHeight = 44;

// An entry that opens its dialog over the window the menu was opened in.
ChoicePopup::Choice entry(const QString& name, const QString& icon, const char* textId,
                          void (*open)(QWidget*), QWidget* host, const QColor& color = {}) {
    // An invalid colour, the default, draws the icon in the look's dark text colour; only the
    // delete entry passes its own red.
    const QColor iconColor = color.isValid() ? color : Look::current().textDark;
    return {qtTrId(textId),
            [host = QPointer<QWidget>(host), open] {
                if (host)
                    open(host);
            },
            false,
            name,
            AssetIcons::tintedIcon(icon, QSize(20, 20), iconColor),
            color};
}

QList<ChoicePopup::Choice> entries(QWidget* host) {
    return {
        entry(
            QStringLiteral("changeLoginEntry"), QStringLiteral("assets/images/edit.svg"),
            "profile.change_username", [](QWidget* on) { ChangeLoginDesktop::show(on); }, host),
        entry(
            QStringLiteral("logoutEntry"), QStringLiteral("assets/images/log-out.svg"),
            "profile.logout", [](QWidget* on) { LogoutConfirmDialog::show(on); }, host),
        entry(
            QStringLiteral("deleteAccountEntry"), QStringLiteral("assets/images/trash.svg"),
            "profile.delete_account", [](QWidget* on) { DeleteAlertDialog::show(on); }, host,
            QColor(0xFF, 0x3A, 0x44)),
    };
}

} // namespace

AccountPopupMenuDialog* AccountPopupMenuDialog::show(QWidget* context) {
    auto* menu = new AccountPopupMenuDialog(context);
    ChoicePopup::show(context, menu, [](const QRect& area, const QSize& size) {
        return alignedIn(area, size, alignX, alignY);
    });
    return menu;
}

AccountPopupMenuDialog::AccountPopupMenuDialog(QWidget* context)
    : ChoicePopup(qtTrId("nav.profile"), entries(context->window()), {cardWidth, entryHeight}),
      header_(new QLabel) {
    const Preferences& preferences = Preferences::instance();
    header_->setObjectName(QStringLiteral("accountMenuHeader"));
    header_->setTextFormat(Qt::PlainText); // names come from the server or a provider
    header_->setText(preferences.getFirstName() + QLatin1Char(' ') + preferences.getLastName());
    // The accessible name is the displayed full name, so a screen reader announces whose account
    // the menu belongs to.
    header_->setAccessibleName(header_->text());
    header_->setAlignment(Qt::AlignCenter);
    header_->setFixedHeight(50);
    header_->setStyleSheet(QStringLiteral("#accountMenuHeader { background: #00A651; color: white;"
                                          " border-radius: 6px; font-size: 15px;"
                                          " font-weight: bold; }"));
    setHeader(header_);
}

QString AccountPopupMenuDialog::headerText() const {
    return header_->text();
}

} // namespace zelvo
