#include "AccountPopupMenuDialog.h"

#include "ChangeLoginDesktop.h"
#include "DeleteAlertDialog.h"
#include "LogoutConfirmDialog.h"
#include "kit/AssetIcons.h"
#include "kit/ChoicePopup.h"
#include "kit/Look.h"
#include "kit/OverlayDialog.h"
#include "settings/Preferences.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

AccountPopupMenuDialog* AccountPopupMenuDialog::show(QWidget* context) {
    auto* menu = new AccountPopupMenuDialog(context);
    OverlayDialog::open(context, menu, [](const QRect& area, const QSize& size) {
        return alignedIn(area, size, alignX, alignY);
    });
    return menu;
}

AccountPopupMenuDialog::AccountPopupMenuDialog(QWidget* context) : header_(new QLabel(this)) {
    setObjectName(QStringLiteral("accountMenu"));
    setAccessibleName(qtTrId("nav.profile"));
    setFixedWidth(cardWidth);
    const Look look = Look::current();
    setStyleSheet(
        QStringLiteral("#accountMenu { background: %1; border-radius: 10px;"
                       " border: 1px solid rgba(0, 0, 0, 40); }"
                       "#accountMenuHeader { background: #00A651; color: white;"
                       " border-top-left-radius: 10px; border-top-right-radius: 10px;"
                       " font-size: 15px; font-weight: bold; }"
                       "QPushButton { color: %2; border: none; text-align: left;"
                       " padding: 12px 14px; font-size: 15px; background: transparent; }"
                       "QPushButton:hover, QPushButton:focus { background: %3; }")
            .arg(cssColor(look.loginCard), cssColor(look.textDark), cssColor(look.menuItemCard)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    column->setSpacing(0);
    const Preferences& preferences = Preferences::instance();
    header_->setObjectName(QStringLiteral("accountMenuHeader"));
    header_->setTextFormat(Qt::PlainText); // names come from the server or a provider
    header_->setText(preferences.getFirstName() + QLatin1Char(' ') + preferences.getLastName());
    header_->setAlignment(Qt::AlignCenter);
    header_->setFixedHeight(50);
    header_->setAccessibleName(header_->text());
    column->addWidget(header_);

    QPushButton* change =
        addEntry(QStringLiteral("changeLoginEntry"), QStringLiteral("assets/images/edit.svg"),
                 qtTrId("profile.change_username"), look.textDark);
    QPushButton* logout =
        addEntry(QStringLiteral("logoutEntry"), QStringLiteral("assets/images/log-out.svg"),
                 qtTrId("profile.logout"), look.textDark);
    QPushButton* remove =
        addEntry(QStringLiteral("deleteAccountEntry"), QStringLiteral("assets/images/trash.svg"),
                 qtTrId("profile.delete_account"), QColor(0xFF, 0x3A, 0x44));
    remove->setStyleSheet(QStringLiteral("QPushButton { color: #FF3A44; }"));
    const auto closeThen = [this](void (*open)(QWidget*)) {
        return [this, open] {
            QWidget* host = window();
            OverlayDialog::closeEnclosing(this);
            open(host);
        };
    };
    connect(change, &QPushButton::clicked, this,
            closeThen([](QWidget* host) { ChangeLoginDesktop::show(host); }));
    connect(logout, &QPushButton::clicked, this,
            closeThen([](QWidget* host) { LogoutConfirmDialog::show(host); }));
    connect(remove, &QPushButton::clicked, this,
            closeThen([](QWidget* host) { DeleteAlertDialog::show(host); }));
}

QString AccountPopupMenuDialog::headerText() const {
    return header_->text();
}

QPushButton* AccountPopupMenuDialog::addEntry(const QString& name, const QString& icon,
                                              const QString& text, const QColor& color) {
    auto* entry = new QPushButton(text, this);
    entry->setObjectName(name);
    entry->setAccessibleName(text);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setIcon(AssetIcons::tintedIcon(icon, QSize(20, 20), color));
    entry->setIconSize(QSize(20, 20));
    layout()->addWidget(entry);
    fitToMenu(entry, text);
    return entry;
}

// A text longer than the menu is wide ends in "…"; the whole text is its tooltip and, as for
// every entry, its accessible name.
void AccountPopupMenuDialog::fitToMenu(QPushButton* entry, const QString& text) {
    ensurePolished();
    entry->ensurePolished();
    const int room = cardWidth - 2 * frameWidth();
    const int excess = entry->sizeHint().width() - room;
    if (excess <= 0)
        return;
    const QFontMetrics metrics(entry->font());
    entry->setText(
        metrics.elidedText(text, Qt::ElideRight, metrics.horizontalAdvance(text) - excess));
    entry->setToolTip(text);
}

} // namespace zelvo
