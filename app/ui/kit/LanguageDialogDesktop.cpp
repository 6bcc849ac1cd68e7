#include "LanguageDialogDesktop.h"

#include "Look.h"
#include "OverlayDialog.h"
#include "settings/LocaleExtension.h"
#include "settings/Localization.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

QRect alignedIn(const QRect& area, const QSize& size, double x, double y) {
    const int left = area.left() + int((area.width() - size.width()) * (1 + x) / 2);
    const int top = area.top() + int((area.height() - size.height()) * (1 + y) / 2);
    return QRect(QPoint(left, top), size);
}

void LanguageDialogDesktop::show(QWidget* context) {
    auto* card = new LanguageDialogDesktop(context);
    OverlayDialog::open(context, card, [](const QRect& area, const QSize& size) {
        return alignedIn(area, size, alignX, alignY);
    });
}

LanguageDialogDesktop::LanguageDialogDesktop(QWidget* context) {
    setObjectName(QStringLiteral("languageDialog"));
    setAccessibleName(qtTrId("toolbar.language"));
    setFixedWidth(cardWidth);
    const Look look = Look::current();
    setStyleSheet(
        QStringLiteral("#languageDialog { background: %1; border-radius: 6px;"
                       " border: 1px solid rgba(0, 0, 0, 30); }"
                       "QPushButton { color: %2; font-size: 16px; border: none;"
                       " text-align: left; padding: 10px 16px; }"
                       "QPushButton:hover, QPushButton:focus { background: %3; }")
            .arg(cssColor(look.loginCard), cssColor(look.textDark), cssColor(look.menuItemCard)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    for (const InterfaceLocale& locale : Localization::supportedLocales()) {
        auto* row = new QPushButton(LocaleExtension::getLocaleNameFull(locale), this);
        row->setObjectName(QStringLiteral("language_") + locale.languageCode);
        row->setCursor(Qt::PointingHandCursor);
        column->addWidget(row);
        connect(row, &QPushButton::clicked, this, [this, locale] {
            // Every widget follows the new language through QEvent::LanguageChange.
            Localization::instance().setLocale(locale);
            OverlayDialog::closeEnclosing(this);
        });
    }
}

} // namespace zelvo
