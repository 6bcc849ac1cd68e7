/*
 * Shows a loading indicator, reads the application version without blocking, then switches to a
 * scrolling rich-text label with the about text. The text is HTML-escaped, newlines become line
 * breaks, and the whole is wrapped in a div with a 140% line height. Colours follow the look, and
 * Escape pops the page.
 */
#include "AboutPage.h"

#include "CompactTitleBar.h"
#include "base/StartDetached.h"
#include "kit/LoadingIndicator.h"
#include "kit/Look.h"
#include "kit/NavigationExtensions.h"
#include "network/ClientIdentity.h"
#include "settings/AboutText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zelvo {

Q_LOGGING_CATEGORY(logCompactAbout, "zelvo.about")

AboutPage::AboutPage(QWidget* parent)
    : QWidget(parent), body_(new QStackedWidget(this)), text_(new QLabel) {
    setObjectName(QStringLiteral("compactAboutPage"));
    setAccessibleName(qtTrId("about.title"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CompactTitleBar(qtTrId("about.title"), this));

    // This is index 0 of body_; the scroll area added after it becomes index 1, which showsText
    // and showVersion rely on.
    QWidget* loadingBox = loadingIndicator(120);

    text_->setObjectName(QStringLiteral("aboutText"));
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::RichText); // our own texts, justified with a taller line
    text_->setAlignment(Qt::AlignJustify | Qt::AlignTop);
    text_->setContentsMargins(16, 16, 16, 16);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(text_);
    // The scroll area fills its widget's background; the page's own shows through instead.
    text_->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    body_->addWidget(loadingBox);
    body_->addWidget(scroll);
    column->addWidget(body_, 1);
    followLook(this, [this] {
        const Look look = Look::current();
        QPalette colours = palette();
        colours.setColor(QPalette::Window, look.background);
        setPalette(colours);
        text_->setStyleSheet(
            QStringLiteral("color: %1; font-size: 16px;").arg(cssColor(look.textDark)));
    });
    // Only a successful result calls showVersion. A failure is logged under this file's category
    // and reported with the common error text.
    startDetached(ClientIdentity::applicationVersion(),
                  {logCompactAbout(), QStringLiteral("Reading the application version"),
                   qtTrId("common.error")},
                  this, [this](QString version) { showVersion(version); });
}

bool AboutPage::showsText() const {
    return body_->currentIndex() == 1;
}

void AboutPage::showVersion(const QString& version) {
    // Escaping first keeps characters such as < in the text literal before the <br> tags are
    // added.
    const QString html =
        AboutText::text(version).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    text_->setText(QStringLiteral("<div style=\"line-height: 140%;\">") + html +
                   QStringLiteral("</div>"));
    body_->setCurrentIndex(1);
}

void AboutPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        NavigationExtensions::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zelvo
