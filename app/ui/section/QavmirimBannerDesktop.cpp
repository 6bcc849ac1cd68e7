/*
 * Builds the section banner: a title above a row that holds a captioned picture and a framed box
 * of texts. The box holds a name, a summary, a longer text that scrolls, and a "more" button.
 * makeBox creates the box and stores its labels and button as members, and the constructor then
 * wires that button to the onMore callback, so makeBox must run first. followLook re-runs
 * applyLook to restyle the box and the grey labels. followLanguage resets the title, the picture's
 * accessible name and the box texts through retranslateBox.
 */
#include "QavmirimBannerDesktop.h"

#include "VerticalScroll.h"
#include "kit/AssetIcons.h"
#include "kit/FollowLanguage.h"
#include "kit/Look.h"
#include "kit/TitleText.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Plain-text format keeps translated strings from being read as rich text; word wrap lets long
// translations break over lines.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// The section's picture with its name along the foot, in the interface's script. The picture is
// stored at the banner's height (its decoding is on the way to the first frame); another height
// scales it.
QPixmap captionedPicture(int height) {
    // The caption band starts at 80% of the picture's height and is 11% tall. At 320 pixels the
    // band starts at y 256 and is 35 high, and the font is 35*7/10 = 24 pixels. If the caption is
    // wider than 85% of the width, the font shrinks in proportion but never below 8: a width of
    // 300 against room of 255 gives 24*255/300 = 20.
    const QPixmap image(AssetIcons::resourcePath(QStringLiteral("assets/images/qavmir.png")));
    QPixmap picture = image.scaledToHeight(height, Qt::SmoothTransformation);
    const QRect band(0, picture.height() * 80 / 100, picture.width(), picture.height() * 11 / 100);
    // The caption is painted into the pixmap once, so it uses the language in force when the
    // picture is made.
    const QString caption = qtTrId("nav.qavmirim").toUpper();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(band.height() * 7 / 10);
    const int room = band.width() * 85 / 100;
    const int wide = QFontMetrics(font).horizontalAdvance(caption);
    if (wide > room)
        font.setPixelSize(qMax(8, font.pixelSize() * room / wide));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignCenter, caption);
    return picture;
}

} // namespace

QavmirimBannerDesktop::QavmirimBannerDesktop(std::function<void()> onMore, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("qavmirimBanner"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The title starts empty; the language callback below fills it in.
    auto* title = new TitleText(QString(), QMargins(32, 32, 0, 18), {}, this);
    column->addWidget(title);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(32, 0, 32, 0);
    row->setSpacing(24);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("qavmirPicture"));
    // The picture and the box share bannerHeight, so the row's two parts line up.
    picture->setPixmap(captionedPicture(bannerHeight));
    picture->setFixedHeight(bannerHeight);
    row->addWidget(picture);
    // The box gets stretch 1 and takes all the width the picture leaves.
    row->addWidget(makeBox(), 1);
    column->addLayout(row);
    // The callback is moved into the lambda; an empty function makes the click do nothing.
    connect(moreLink_, &QPushButton::clicked, this, [onMore = std::move(onMore)] {
        if (onMore)
            onMore();
    });
    followLook(this, [this] { applyLook(); });
    followLanguage(this, [this, title, picture] {
        title->label()->setText(qtTrId("nav.qavmirim"));
        picture->setAccessibleName(qtTrId("qavmirim.name"));
        retranslateBox();
    });
}

void QavmirimBannerDesktop::retranslateBox() {
    name_->setText(qtTrId("qavmirim.name"));
    summary_->setText(qtTrId("qavmirim.qisqacha"));
    account_->setText(qtTrId("qavmirim.malumot"));
    accountScroll_->setAccessibleName(qtTrId("qavmirim.qisqacha"));
    moreLink_->setText(qtTrId("qavmirim.batafsil"));
    moreLink_->setAccessibleName(qtTrId("qavmirim.batafsil"));
}

QWidget* QavmirimBannerDesktop::makeBox() {
    box_ = new QFrame(this);
    box_->setObjectName(QStringLiteral("qavmirimBox"));
    box_->setFixedHeight(bannerHeight);
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(24, 20, 24, 12);
    column->setSpacing(10);
    name_ = plainLabel(QString(), box_);
    name_->setObjectName(QStringLiteral("qavmirimName"));
    column->addWidget(name_);
    summary_ = plainLabel(QString(), box_);
    column->addWidget(summary_);
    accountScroll_ = verticalScroll(QStringLiteral("qavmirimAccount"), box_, ScrollFocus::ownStop);
    // The long text is parented to the scroll area's viewport before becoming its scrolled
    // content.
    account_ = plainLabel(QString(), accountScroll_->viewport());
    account_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    setScrolledContent(accountScroll_, account_);
    column->addWidget(accountScroll_, 1);
    // applyLook gives these two labels the grey text style; the name keeps the box's own rule.
    greyTexts_ = {summary_, account_};

    moreLink_ = new QPushButton(box_);
    moreLink_->setObjectName(QStringLiteral("qavmirimMore"));
    moreLink_->setCursor(Qt::PointingHandCursor);
    // Reversing the direction puts the icon after the text.
    moreLink_->setLayoutDirection(Qt::RightToLeft); // the arrow after the text
    moreLink_->setIconSize(QSize(20, 20));
    moreLink_->setIcon(AssetIcons::tintedIcon(QStringLiteral("assets/images/chevron-right.svg"),
                                              QSize(20, 20), Colors::primaryColor));
    column->addWidget(moreLink_, 0, Qt::AlignRight);
    return box_;
}

void QavmirimBannerDesktop::applyLook() {
    const Look look = Look::current();
    // In a dark look the grey texts use the look's dark-text colour; in a light one they use a
    // fixed mid grey.
    const QString grey = look.dark ? cssColor(look.textDark) : QStringLiteral("#666666");
    // The style sheet on the box reaches its children by object name; the scroll area and its
    // inner widgets are made transparent so the box's background shows behind the long text.
    box_->setStyleSheet(
        QStringLiteral("#qavmirimBox { border: 1px solid %1; border-radius: 6px; }"
                       "#qavmirimAccount, #qavmirimAccount > QWidget > QWidget {"
                       " background: transparent; }"
                       "#qavmirimName { color: %2; font-size: 24px; font-weight: bold; }"
                       "#qavmirimMore { color: %3; font-size: 16px; border: none;"
                       " background: transparent; padding: 4px; }"
                       "#qavmirimMore:focus { text-decoration: underline; }")
            .arg(cssColor(Colors::borderColor), cssColor(look.textDark),
                 cssColor(Colors::primaryColor)));
    // The grey labels get their own style sheets, which set their colour, size and transparent
    // background directly.
    for (QLabel* label : greyTexts_)
        label->setStyleSheet(
            QStringLiteral("color: %1; font-size: 18px; background: transparent;").arg(grey));
}

} // namespace zelvo
