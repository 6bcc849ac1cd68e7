/*
 * A base for the account form pages of the compact layout: a scrolling area that centres a card
 * capped at 440 pixels. The add methods fill the card's column with headings, subtitles, fields,
 * buttons and links, and each of them is relabelled on a language change. Headings and subtitles
 * are kept in lists so applyLook can restyle them, and every look change reapplies it. The
 * navigation helpers act only while the page is still on the window stack (pushNext only while it
 * is on top), so calls arriving after the user has left do nothing.
 */
#include "AccountFormPage.h"

#include "CompactTitleBar.h"
#include "MainPage.h"
#include "kit/CodeField.h"
#include "kit/FollowLanguage.h"
#include "kit/FormField.h"
#include "kit/Look.h"
#include "kit/MyElevatedButton.h"
#include "kit/NavigationStack.h"
#include "kit/SnackBar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {

namespace {

constexpr int cardMaxWidth = 440;
const QString linkGreen = QStringLiteral("#00A651");

} // namespace

// nameKey is captured as a pointer and read on each language change, so it must outlive the page.
AccountFormPage::AccountFormPage(const QString& objectName, const char* nameKey,
                                 NavigationStack& windowStack, QWidget* parent)
    : QWidget(parent), windowStack_(windowStack), scroll_(new QScrollArea(this)), card_(new QFrame),
      column_(new QVBoxLayout(card_)) {
    setObjectName(objectName);
    setAutoFillBackground(true);
    followLanguage(this, [this, nameKey] { setAccessibleName(qtTrId(nameKey)); });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(scroll_, 1);

    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(16, 16, 16, 16);
    row->addStretch();
    // Stretch 100 against the side stretches lets the card take nearly all the width up to its
    // maximum; beyond that, the stretches centre it.
    row->addWidget(card_, 100, Qt::AlignTop);
    row->addStretch();
    card_->setObjectName(QStringLiteral("accountCard"));
    card_->setMaximumWidth(cardMaxWidth);
    column_->setContentsMargins(20, 24, 20, 24);
    column_->setSpacing(12);

    scroll_->setWidget(body);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes no focus, so keyboard focus moves only among the card's controls.
    scroll_->setFocusPolicy(Qt::NoFocus);
    // The page's own background shows through the scroll area.
    scroll_->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    followLook(this, [this] { applyLook(); });
}

// A page already removed from the stack reports false, which the helpers below use to ignore late
// calls.
bool AccountFormPage::isOnStack() const {
    return windowStack_.indexOf(const_cast<AccountFormPage*>(this)) >= 0;
}

bool AccountFormPage::isOnTop() const {
    return windowStack_.top() == this;
}

void AccountFormPage::addTitleBar(const char* titleKey) {
    titleBar_ = new CompactTitleBar(QString(), this);
    // Inserted at index 0 of the page layout so it sits above the scroll area. An empty key leaves
    // the title blank and not following the language.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, titleBar_);
    if (titleKey[0] != '\0')
        followLanguage(titleBar_, [this, titleKey] { titleBar_->setTitle(qtTrId(titleKey)); });
}

void AccountFormPage::useCodeCard() {
    // The code card gets a fixed width instead of the capped one, with narrower margins on the
    // card and on the body.
    card_->setFixedWidth(codeCardWidth);
    column_->setContentsMargins(11, 24, 11, 24);
    scroll_->widget()->layout()->setContentsMargins(4, 16, 4, 16);
}

QLabel* AccountFormPage::addHeading(const char* key) {
    auto* heading = new QLabel(card_);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    followLanguage(heading, [heading, key] { heading->setText(qtTrId(key)); });
    column_->addWidget(heading);
    headings_ << heading;
    // applyLook runs again so the new heading is styled at once, not only at the next look change.
    applyLook();
    return heading;
}

QLabel* AccountFormPage::addSubtitle(const char* key) {
    auto* subtitle = new QLabel(card_);
    subtitle->setObjectName(QStringLiteral("subtitle"));
    subtitle->setTextFormat(Qt::PlainText);
    subtitle->setWordWrap(true);
    followLanguage(subtitle, [subtitle, key] { subtitle->setText(qtTrId(key)); });
    column_->addWidget(subtitle);
    subtitles_ << subtitle;
    // As with headings, the new subtitle is styled immediately.
    applyLook();
    return subtitle;
}

FormField* AccountFormPage::addField(const char* labelKey, const QString& objectName) {
    auto* field = new FormField(qtTrId(labelKey), Look::current(), card_);
    field->setObjectName(objectName);
    followLanguage(field, [field, labelKey] { field->setLabel(qtTrId(labelKey)); });
    column_->addWidget(field);
    return field;
}

CodeField* AccountFormPage::addCodeField() {
    auto* field = new CodeField(qtTrId("code.field"), Look::current().textDark, card_);
    followLanguage(field, [field] { field->setAccessibleName(qtTrId("code.field")); });
    column_->addWidget(field, 0, Qt::AlignHCenter);
    return field;
}

BusyButton* AccountFormPage::addButton(const char* key, std::function<void()> onPress) {
    BusyButton* button =
        myElevatedButton(qtTrId(key), std::move(onPress), false, std::nullopt, card_);
    followLanguage(button, [button, key] { button->setText(qtTrId(key)); });
    column_->addWidget(button);
    return button;
}

QPushButton* AccountFormPage::addLink(const char* key, std::function<void()> onPress,
                                      Qt::Alignment alignment) {
    auto* link = new QPushButton(card_);
    link->setObjectName(QString::fromLatin1(key));
    link->setCursor(Qt::PointingHandCursor);
    link->setFlat(true);
    link->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-size: 15px;"
                                       " padding: 4px; background: transparent; }"
                                       "QPushButton:focus { text-decoration: underline; }")
                            .arg(linkGreen));
    followLanguage(link, [link, key] {
        link->setText(qtTrId(key));
        link->setAccessibleName(link->text());
    });
    column_->addWidget(link, 0, alignment);
    // onPress is moved into the lambda, and the link's click forwards to it.
    connect(link, &QPushButton::clicked, this, [onPress = std::move(onPress)] { onPress(); });
    return link;
}

void AccountFormPage::pushNext(const std::function<QWidget*()>& makePage) {
    // Only the top page pushes, so a repeated or late press from a covered page opens nothing.
    if (isOnTop())
        windowStack_.push(makePage());
}

// Removes this page together with any earlier pages that still exist in one call. Pages already
// destroyed are dropped by the QPointer check.
void AccountFormPage::closeWith(const QList<QPointer<QWidget>>& earlierPages) {
    if (!isOnStack())
        return;
    QList<QWidget*> closing{this};
    for (const QPointer<QWidget>& page : earlierPages) {
        if (page)
            closing << page.data();
    }
    windowStack_.remove(closing);
}

void AccountFormPage::showMessage(const QString& text) {
    if (isOnStack())
        ContextExtension::showSnackbar(this, text);
}

void AccountFormPage::showMainPageAlone() {
    // Only a page still on the stack sets a new MainPage as the stack's root.
    if (isOnStack())
        windowStack_.setRoot(new MainPage(windowStack_));
}

void AccountFormPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape closes the page through closeWith, so it does nothing once the page has left the
        // stack.
        closeWith();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The page opens on its first control, and shows again (the pages above it closed) on the
// control it was left on.
void AccountFormPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWidget* resume = focusWidget();
    // If no focus widget is set yet, or it is hidden within the page, focus falls back to
    // firstFocus_, which may be null.
    if (!resume || !resume->isVisibleTo(this))
        resume = firstFocus_;
    if (resume)
        resume->setFocus(Qt::OtherFocusReason);
}

void AccountFormPage::applyLook() {
    const Look look = Look::current();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, look.background);
    setPalette(colours);
    card_->setStyleSheet(QStringLiteral("#accountCard { background: %1; border-radius: 16px; }"
                                        "QCheckBox, QLabel { color: %2; }")
                             .arg(cssColor(look.loginCard), cssColor(look.textDark)));
    for (QLabel* heading : headings_)
        heading->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: bold; color: %1;")
                                   .arg(cssColor(look.textDark)));
    // Subtitles use a fixed grey, lighter when the look is dark.
    const QString grey = look.dark ? QStringLiteral("#BDBDBD") : QStringLiteral("#757575");
    for (QLabel* subtitle : subtitles_)
        subtitle->setStyleSheet(QStringLiteral("font-size: 15px; color: %1;").arg(grey));
}

} // namespace zelvo
