/*
 * A clickable card: an 88-pixel button laid out as picture, name and chevron. Each click pushes a
 * new ReadingSystemPageDesktop onto pane_ and hands it windowStack_. The text and accessible name
 * are set again whenever the language changes, and applyLook rebuilds the style sheet whenever the
 * look changes.
 */
#include "ReadingSystemBannerDesktop.h"

#include "ReadingSystemPageDesktop.h"
#include "kit/AssetIcons.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "kit/NavigationStack.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zelvo {

// Both stacks are held by reference, so they must outlive the banner.
ReadingSystemBannerDesktop::ReadingSystemBannerDesktop(NavigationStack& pane,
                                                       NavigationStack& windowStack,
                                                       QWidget* parent)
    : QPushButton(parent), pane_(pane), windowStack_(windowStack) {
    setObjectName(QStringLiteral("readingSystemBanner"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(88);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(16);
    auto* picture = new QLabel(this);
    picture->setPixmap(
        QIcon(AssetIcons::resourcePath(QStringLiteral("assets/images/reading_system.svg")))
            .pixmap(QSize(64, 64)));
    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("readingSystemText"));
    followLanguage(this, [this, text] {
        setAccessibleName(qtTrId("qavmirim.reading_system"));
        text->setText(qtTrId("qavmirim.reading_system"));
    });
    text->setTextFormat(Qt::PlainText);
    auto* arrow = new QLabel(this);
    arrow->setPixmap(AssetIcons::tinted(QStringLiteral("assets/images/chevron-right.svg"),
                                        QSize(24, 24), Colors::primaryColor));
    // Without this attribute a press on a label would go to the label, and the button would never
    // see the click.
    for (QWidget* part : {static_cast<QWidget*>(picture), static_cast<QWidget*>(text),
                          static_cast<QWidget*>(arrow)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(picture);
    // Stretch factor 1 gives the name all the free width, which pushes the arrow to the right
    // edge.
    row->addWidget(text, 1);
    row->addWidget(arrow);
    connect(this, &QPushButton::clicked, this, &ReadingSystemBannerDesktop::openPlan);
    followLook(this, [this] { applyLook(); });
}

void ReadingSystemBannerDesktop::applyLook() {
    const Look look = Look::current();
    // %3 is used twice, so the focus border and the text share the primary colour.
    setStyleSheet(QStringLiteral("#readingSystemBanner { background: %1; border: 1px solid %2;"
                                 " border-radius: 6px; }"
                                 "#readingSystemBanner:focus { border: 2px solid %3; }"
                                 "#readingSystemText { color: %3; font-size: 16px;"
                                 " font-weight: 500; background: transparent; }")
                      .arg(cssColor(look.loginCard), cssColor(Colors::borderColor),
                           cssColor(Colors::primaryColor)));
}

void ReadingSystemBannerDesktop::openPlan() {
    // Every click pushes a fresh page, parented to the pane, rather than reusing an earlier one.
    pane_.push(new ReadingSystemPageDesktop(windowStack_, &pane_));
}

} // namespace zelvo
