/*
 * A painted button whose label follows the download helper's download-all set and whose size text
 * is worked out again, asynchronously, whenever a chapter finishes. Clicks and Return / Enter run
 * the onTap callback. A generation counter drops size results that a newer computation has
 * superseded.
 */
#include "DownloadAllButton.h"

#include "base/StartDetached.h"
#include "downloads/AudioDownloadHelper.h"
#include "downloads/AudioFileExtensions.h"
#include "kit/AssetIcons.h"
#include "kit/Look.h"
#include "player/PlayerLogging.h"
#include "settings/Colors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace zelvo {

DownloadAllButton::DownloadAllButton(std::function<void()> onTap, qint64 audiobookId,
                                     QList<AudioItem> chapters, QWidget* parent)
    : QAbstractButton(parent), audiobookId_(audiobookId), chapters_(std::move(chapters)),
      label_(new QLabel(this)), size_(new QLabel(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 12, 8);
    auto* icon = new QLabel(this);
    icon->setPixmap(AssetIcons::tinted(QStringLiteral("assets/icons/download.svg"), QSize(18, 18),
                                       Qt::white, devicePixelRatioF()));
    for (QLabel* text : {label_, size_}) {
        text->setTextFormat(Qt::PlainText);
        text->setStyleSheet(QStringLiteral("color: white; font-size: 14px; font-weight: bold;"));
    }
    row->addWidget(icon);
    row->addWidget(label_, 1);
    row->addWidget(size_);
    // The callback is moved into the lambda; the button itself never checks what the tap does.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    AudioDownloadHelper& downloads = AudioDownloadHelper::instance();
    connect(&downloads, &AudioDownloadHelper::chapterDone, this, &DownloadAllButton::refreshSize);
    connect(&downloads, &AudioDownloadHelper::downloadAllChanged, this,
            &DownloadAllButton::refreshLabel);
    refreshLabel();
    refreshSize();
}

QString DownloadAllButton::label() const {
    return label_->text();
}

QString DownloadAllButton::sizeText() const {
    return size_->text();
}

void DownloadAllButton::refreshLabel() {
    // The label reads stop while this audiobook's id is in the helper's download-all set, and
    // download otherwise.
    const bool all = AudioDownloadHelper::instance().downloadAllIds().contains(audiobookId_);
    label_->setText(qtTrId(all ? "player.stop_all" : "player.download_all"));
    setAccessibleName(label_->text());
}

void DownloadAllButton::refreshSize() {
    // Shown with an empty size while the sizes are added up.
    size_->clear();
    setVisible(true);
    // Each call bumps the generation, so a sum still running is thrown away: if two chapters
    // finish close together, generations 1 and 2 both start and only 2 may write.
    startDetached(computeSize(++generation_),
                  {logPlayer(), QStringLiteral("Adding up the missing chapters")});
}

QCoro::Task<> DownloadAllButton::computeSize(int generation) {
    // The button may be destroyed during the await, so the guard is checked before generation_ or
    // any label is touched.
    QPointer<DownloadAllButton> self(this);
    const QString missing = co_await AudioFileExtensions::getFileSizes(chapters_);
    if (!self || generation != generation_)
        co_return;
    size_->setText(missing);
    setAccessibleDescription(missing);
    // Hidden only when the size text is exactly "0 B".
    setVisible(missing != QLatin1String("0 B"));
}

QSize DownloadAllButton::sizeHint() const {
    return {200, 44};
}

void DownloadAllButton::keyPressEvent(QKeyEvent* event) {
    // Return and Enter click here; other keys, Space among them, go to QAbstractButton's own
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void DownloadAllButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(4, 2, -4, -2);
    // Only the fill and focus ring are painted here; the icon and texts are child labels drawn
    // over it.
    painter.setPen(hasFocus() ? QPen(Look::current().textDark, 2) : Qt::NoPen);
    painter.setBrush(Colors::primaryColor);
    painter.drawRoundedRect(area, 6, 6);
}

} // namespace zelvo
