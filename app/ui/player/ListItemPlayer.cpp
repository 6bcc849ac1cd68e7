/*
 * Shows one chapter as a focusable button row: a stretching title, then a tag label and tag icon
 * at the right. refreshTag rebuilds the tag from the download state, at construction and whenever
 * the chapter's download model reports progress. applyLook recolours the labels for the current
 * state, then calls refreshTag so the icon tint matches. paintEvent draws only the rounded
 * background and focus ring, and the labels paint on top; a click or Return/Enter runs onTap.
 */
#include "ListItemPlayer.h"

#include "downloads/AudioDownloadHelper.h"
#include "downloads/AudioFileExtensions.h"
#include "downloads/DownloadBookExtesions.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "settings/Colors.h"
#include "text/IntExtensions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace zelvo {

namespace {
// This is the row height that sizeHint reports; the width of 200 there is only a starting hint.
constexpr int rowHeight = 52;
}

// title_ reads chapter_, not chapter, because chapter has already been moved from by then. Members
// are initialised in declaration order, and chapter_ is declared before title_.
ListItemPlayer::ListItemPlayer(AudioItem chapter, bool current, std::function<void()> onTap,
                               QWidget* parent)
    : QAbstractButton(parent), chapter_(std::move(chapter)), current_(current),
      title_(new QLabel(chapter_.title.value_or(QString()), this)), tag_(new QLabel(this)),
      tagIcon_(new QLabel(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 12, 8);
    row->setSpacing(8);
    title_->setTextFormat(Qt::PlainText);
    title_->setStyleSheet(QStringLiteral("font-size: 16px;"));
    title_->setMinimumWidth(40);
    // The Ignored horizontal policy lets a long title shrink with the row instead of widening it,
    // down to the 40 px minimum.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tag_->setTextFormat(Qt::PlainText);
    tag_->setStyleSheet(QStringLiteral("font-size: 13px;"));
    row->addWidget(title_, 1);
    row->addWidget(tag_);
    row->addWidget(tagIcon_);
    // onTap is moved into the lambda and called without a check, so it must not be empty.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    // A chapter without an id gets no progress connection. Its tag then changes only through
    // explicit refreshTag, setCurrent or applyLook calls.
    if (chapter_.id) {
        AudioDownloadModel& model = AudioDownloadHelper::instance().getModel(*chapter_.id);
        connect(&model, &AudioDownloadModel::progressChanged, this, &ListItemPlayer::refreshTag);
    }
    // Colours are set before the tag is built, so the first icon is tinted for the initial current
    // state.
    applyLook();
    refreshTag();
}

void ListItemPlayer::setCurrent(bool current) {
    // Returning early when nothing changed avoids rebuilding both style sheets and the icon
    // pixmap.
    if (current_ == current)
        return;
    current_ = current;
    applyLook();
}

void ListItemPlayer::applyLook() {
    // The current row is painted in the primary colour, so its text is white; the other rows use
    // the look's dark text colour.
    const QColor text = current_ ? QColor(Qt::white) : Look::current().textDark;
    const QString color = QStringLiteral("color: %1;").arg(text.name());
    // The whole style sheet is replaced each time, so the font size is restated along with the
    // colour.
    title_->setStyleSheet(QStringLiteral("font-size: 16px; ") + color);
    tag_->setStyleSheet(QStringLiteral("font-size: 13px; ") + color);
    refreshTag();
    update();
}

QString ListItemPlayer::tagText() const {
    return tag_->text();
}

void ListItemPlayer::refreshTag() {
    AudioDownloadHelper& downloads = AudioDownloadHelper::instance();
    QString icon;
    // The on-disk check comes first: a downloaded file shows no tag text and no icon, even if a
    // download is also reported.
    if (AudioFileExtensions::isDownloadedSync(chapter_)) {
        tag_->clear();
    } else if (downloads.isDownloadingAudio(chapter_)) {
        // A missing id falls back to 0. The percentage keeps one decimal, so a progress of 7 shows
        // as "7.0%".
        const DownloadPrg progress = downloads.getModel(chapter_.id.value_or(0)).progress();
        tag_->setText(QString::number(DownloadBookExtesions::getProgress100(progress), 'f', 1) +
                      QLatin1Char('%'));
        icon = QStringLiteral("assets/icons/cancel.svg");
    } else {
        // A chapter with no known size is shown with size 0.
        tag_->setText(IntExtensions::getFileSize(chapter_.fileSize.value_or(0), 1));
        icon = QStringLiteral("assets/icons/download.svg");
    }
    // With no icon the icon label is hidden, so an on-disk chapter shows only its title.
    tagIcon_->setVisible(!icon.isEmpty());
    if (!icon.isEmpty()) {
        const QColor color = current_ ? QColor(Qt::white) : Look::current().textDark;
        // The pixmap is rendered at the widget's device pixel ratio, so it matches the screen's
        // density.
        tagIcon_->setPixmap(AssetIcons::tinted(icon, QSize(18, 18), color, devicePixelRatioF()));
    }
    // The spoken action is taken from the chosen icon path: the cancel icon means the download can
    // be cancelled, the other icon means it can be started.
    const QString action = icon.isEmpty() ? QString()
                           : icon.contains(QLatin1String("cancel"))
                               ? qtTrId("player.cancel_download")
                               : qtTrId("player.download_chapter");
    setAccessibleName(chapter_.title.value_or(QString()));
    // The description is the tag followed by the action, for example "7.0%, " followed by the
    // cancel text. It is empty when the file is on disk.
    setAccessibleDescription(tag_->text().isEmpty() ? QString()
                                                    : tag_->text() + QStringLiteral(", ") + action);
}

void ListItemPlayer::keyPressEvent(QKeyEvent* event) {
    // Return and Enter activate the row as a click does, so onTap runs. Every other key goes to
    // QAbstractButton.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QSize ListItemPlayer::sizeHint() const {
    return {200, rowHeight};
}

void ListItemPlayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The background is inset 4 px at the sides and 2 px at top and bottom, so neighbouring rows
    // show a gap between them.
    const QRectF area = QRectF(rect()).adjusted(4, 2, -4, -2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(current_ ? Colors::primaryColor : Look::current().background);
    painter.drawRoundedRect(area, 6, 6);
    // The focus ring sits 1 px inside the background. It is white on the current row's primary
    // fill, otherwise it is in the primary colour.
    if (hasFocus()) {
        painter.setPen(QPen(current_ ? QColor(Qt::white) : Colors::primaryColor, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area.adjusted(1, 1, -1, -1), 6, 6);
    }
}

} // namespace zelvo
