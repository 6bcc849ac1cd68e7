/*
 * Shows one text on its own page: a title bar over a scroll area that holds a selectable, wrapping
 * label. followLook sets the window colour and the label's style; followLanguage runs showTexts,
 * which puts the title and body through maybeLatin. Escape pops the page.
 */
#include "QavmirimAboutDetailPage.h"

#include "CompactTitleBar.h"
#include "catalogue/StringExtensions.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "kit/NavigationExtensions.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {

QavmirimAboutDetailPage::QavmirimAboutDetailPage(QavmirimModel text, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), titleBar_(new CompactTitleBar(QString(), this)),
      body_(new QLabel) {
    setObjectName(QStringLiteral("qavmirimAboutDetailPage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar_);
    body_->setObjectName(QStringLiteral("textBody"));
    body_->setTextFormat(Qt::PlainText);
    body_->setWordWrap(true);
    body_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    body_->setContentsMargins(16, 16, 16, 24);
    body_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("textScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body_);
    // With the viewport unfilled and the label's background transparent, the page's window colour
    // shows behind the text.
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    followLook(this, [this] {
        const Look look = Look::current();
        QPalette colours = palette();
        colours.setColor(QPalette::Window, look.background);
        setPalette(colours);
        body_->setStyleSheet(QStringLiteral("background: transparent; color: %1; font-size: 18px;")
                                 .arg(cssColor(look.textDark)));
    });
    followLanguage(this, [this] { showTexts(); });
}

QString QavmirimAboutDetailPage::shownTitle() const {
    return titleBar_->title()->text();
}

void QavmirimAboutDetailPage::showTexts() {
    // The title follows the interface script, as the body does.
    const QString title = StringExtensions::maybeLatin(text_.title);
    titleBar_->setTitle(title);
    // Screen readers get the page's name from the same converted title.
    setAccessibleName(title);
    body_->setText(StringExtensions::maybeLatin(text_.text));
}

// Escape pops the page; all other keys go to QWidget's handling.
void QavmirimAboutDetailPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        NavigationExtensions::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zelvo
