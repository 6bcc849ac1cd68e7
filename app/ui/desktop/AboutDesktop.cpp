/*
 * Builds the about card and opens it as an overlay over the context widget. The card starts on a
 * busy bar and reads the application version in a detached task. When the version arrives, the
 * about text for it is escaped, turned into HTML with line breaks and shown in a scroll area, and
 * the stacked body switches from the bar to the text.
 */
#include "AboutDesktop.h"

#include "base/StartDetached.h"
#include "kit/Look.h"
#include "kit/OverlayDialog.h"
#include "network/ClientIdentity.h"
#include "settings/AboutText.h"
#include "settings/Colors.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace zelvo {

Q_LOGGING_CATEGORY(logAbout, "zelvo.about")

void showAbout(QWidget* context) {
    auto* card = new AboutDesktop(context);
    OverlayDialog::open(context, card, [](const QRect& area, const QSize& size) {
        // The card keeps its fixed width and takes its preferred height, but stays at least 80
        // pixels shorter than the area. For example, a 700-pixel area and a 900-pixel card give a
        // height of 620, centred.
        const int height = qMin(size.height(), area.height() - 80);
        return OverlayDialog::centred(area, QSize(AboutDesktop::cardWidth, height));
    });
}

AboutDesktop::AboutDesktop(QWidget* context) : body_(new QStackedLayout()), text_(new QLabel()) {
    setObjectName(QStringLiteral("aboutDesktop"));
    setAccessibleName(qtTrId("about.title"));
    setFixedWidth(cardWidth);
    const Look look = Look::current();
    // Over a page of its own colour and without a shade, the card needs an edge to be seen.
    setStyleSheet(
        QStringLiteral("#aboutDesktop { background: %1; border-radius: 12px;"
                       " border: 1px solid %3; }"
                       "#aboutTitle { color: %2; font-size: 22px; font-weight: bold; }"
                       "#aboutText { color: %2; font-size: 18px; }"
                       "QScrollArea, #aboutScroll { background: transparent; }")
            .arg(cssColor(look.loginCard), cssColor(look.textDark), cssColor(Colors::borderColor)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);
    auto* title = new QLabel(qtTrId("about.title"), this);
    title->setObjectName(QStringLiteral("aboutTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);

    auto* loading = new QProgressBar();
    loading->setObjectName(QStringLiteral("aboutLoading"));
    // A 0..0 range turns the bar into a busy indicator with no progress value.
    loading->setRange(0, 0);
    loading->setTextVisible(false);
    loading->setMaximumWidth(120);
    loading->setAccessibleName(qtTrId("common.loading"));
    auto* loadingBox = new QWidget();
    auto* loadingRow = new QVBoxLayout(loadingBox);
    loadingRow->addWidget(loading, 0, Qt::AlignCenter);

    text_->setObjectName(QStringLiteral("aboutText"));
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::RichText); // our own texts, justified with a taller line
    text_->setAlignment(Qt::AlignJustify | Qt::AlignTop);
    auto* scroll = new QScrollArea();
    scroll->setObjectName(QStringLiteral("aboutScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(text_);
    scroll->viewport()->setAutoFillBackground(false);
    text_->setAutoFillBackground(false);
    // Body index 0 is the loading box and index 1 is the text scroll; showsText and showVersion
    // both depend on this order.
    body_->addWidget(loadingBox);
    body_->addWidget(scroll);
    column->addLayout(body_, 1);
    setMinimumHeight(480);

    // Until the version arrives, the card stays on the busy bar.
    startDetached(
        ClientIdentity::applicationVersion(),
        {logAbout(), QStringLiteral("Reading the application version"), qtTrId("common.error")},
        this, [this](QString version) { showVersion(version); });
}

bool AboutDesktop::showsText() const {
    return body_->currentIndex() == 1;
}

QString AboutDesktop::aboutText(const QString& version) {
    return AboutText::text(version);
}

void AboutDesktop::showVersion(const QString& version) {
    // Escaping first keeps the text's own characters literal, so the only markup added is the <br>
    // that replaces each newline.
    const QString html =
        aboutText(version).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    text_->setText(QStringLiteral("<div style=\"line-height: 140%;\">") + html +
                   QStringLiteral("</div>"));
    body_->setCurrentIndex(1);
}

} // namespace zelvo
