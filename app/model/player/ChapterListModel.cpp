/*
 * Exposes a chapter list to views as a Qt list model. setChapters replaces the rows and builds
 * rowOfId_, an id-to-row index that lets setCurrent and the download progress signal refresh just
 * the rows they touch. A row's download state, tag and accessible text are worked out again on
 * each data call from the files on disk and the download helper, so emitting dataChanged is enough
 * to update a view. A locale change refreshes every row.
 */
#include "ChapterListModel.h"

#include "catalogue/StringExtensions.h"
#include "downloads/AudioDownloadHelper.h"
#include "downloads/AudioFileExtensions.h"
#include "downloads/DownloadBookExtesions.h"
#include "settings/Localization.h"
#include "text/IntExtensions.h"

namespace zelvo {

ChapterListModel::ChapterListModel(bool russian, QObject* parent)
    : QAbstractListModel(parent), russian_(russian) {
    connect(&AudioDownloadHelper::instance(), &AudioDownloadHelper::chapterProgressChanged, this,
            &ChapterListModel::onDownloadProgress);
    connect(&Localization::instance(), &Localization::localeChanged, this,
            &ChapterListModel::relabelAll);
}

// The model is reset rather than edited row by row, since the whole list is replaced. For
// duplicate ids only the first row enters rowOfId_, and a chapter without an id gets no entry, so
// progress signals never refresh such rows.
void ChapterListModel::setChapters(QList<AudioItem> chapters, std::optional<qint64> currentId) {
    beginResetModel();
    chapters_ = std::move(chapters);
    currentId_ = currentId;
    rowOfId_.clear();
    rowOfId_.reserve(chapters_.size());
    for (int row = 0; row < int(chapters_.size()); ++row) {
        const auto id = chapters_.at(row).id;
        if (id && !rowOfId_.contains(*id))
            rowOfId_.insert(*id, row);
    }
    endResetModel();
}

void ChapterListModel::setCurrent(std::optional<qint64> currentId) {
    // An unchanged id emits nothing. Otherwise the old and the new current rows are refreshed,
    // each only when it is present in the list.
    if (currentId == currentId_)
        return;
    const std::optional<int> before = currentRow();
    currentId_ = currentId;
    if (before)
        changedRow(*before);
    if (const std::optional<int> after = currentRow())
        changedRow(*after);
}

std::optional<int> ChapterListModel::currentRow() const {
    if (!currentId_)
        return std::nullopt;
    const auto found = rowOfId_.constFind(*currentId_);
    if (found == rowOfId_.cend())
        return std::nullopt;
    return *found;
}

bool ChapterListModel::isCurrent(int row) const {
    // The match is by id, so every row sharing the current id shows as current, while currentRow
    // finds only the first of them.
    return currentId_ && chapters_.at(row).id == currentId_;
}

QString ChapterListModel::titleAt(int row) const {
    return StringExtensions::maybeLatin(chapters_.at(row).title, russian_);
}

ChapterListModel::Download ChapterListModel::downloadAt(int row) const {
    const AudioItem& chapter = chapters_.at(row);
    // The disk is checked first, so a chapter whose file exists counts as on disk even while the
    // helper still lists it as downloading.
    if (AudioFileExtensions::isDownloadedSync(chapter))
        return Download::onDisk;
    if (AudioDownloadHelper::instance().isDownloadingAudio(chapter))
        return Download::underWay;
    return Download::missing;
}

QString ChapterListModel::tagAt(int row) const {
    const AudioItem& chapter = chapters_.at(row);
    switch (downloadAt(row)) {
    case Download::onDisk:
        return {};
    case Download::underWay: {
        // A running download shows its progress with one decimal and a percent sign, e.g. 42.5
        // gives "42.5%". A missing chapter falls through to its file size.
        const DownloadPrg progress =
            AudioDownloadHelper::instance().progressOf(chapter.id.value_or(0));
        return QString::number(DownloadBookExtesions::getProgress100(progress), 'f', 1) +
               QLatin1Char('%');
    }
    case Download::missing:
        break;
    }
    return IntExtensions::getFileSize(chapter.fileSize.value_or(0), 1);
}

QString ChapterListModel::accessibleDescription(int row) const {
    // The parts are joined with commas. For the current chapter not yet downloaded, that gives the
    // current-chapter text, the file size and the download action. A chapter on disk that is not
    // current gives an empty string.
    QStringList parts;
    if (isCurrent(row))
        parts.append(qtTrId("player.current_chapter"));
    switch (downloadAt(row)) {
    case Download::onDisk:
        break;
    case Download::underWay:
        parts.append(tagAt(row) + QStringLiteral(", ") + qtTrId("player.cancel_download"));
        break;
    case Download::missing:
        parts.append(tagAt(row) + QStringLiteral(", ") + qtTrId("player.download_chapter"));
        break;
    }
    return parts.join(QStringLiteral(", "));
}

int ChapterListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(chapters_.size());
}

QVariant ChapterListModel::data(const QModelIndex& index, int role) const {
    // An index past the end gives an empty value instead of reading outside chapters_.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return titleAt(row);
    case Qt::AccessibleDescriptionRole:
        return accessibleDescription(row);
    case idRole: {
        const auto id = chapters_.at(row).id;
        return id ? QVariant(*id) : QVariant();
    }
    case currentRole:
        return isCurrent(row);
    case downloadRole:
        return QVariant::fromValue(downloadAt(row));
    case tagRole:
        return tagAt(row);
    default:
        return {};
    }
}

QHash<int, QByteArray> ChapterListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(idRole, "id");
    names.insert(currentRole, "current");
    names.insert(downloadRole, "download");
    names.insert(tagRole, "tag");
    return names;
}

void ChapterListModel::onDownloadProgress(qint64 chapterId) {
    const auto found = rowOfId_.constFind(chapterId);
    if (found != rowOfId_.cend())
        changedRow(*found);
}

void ChapterListModel::relabelAll() {
    if (chapters_.isEmpty())
        return;
    // With no roles given, every role of every row counts as changed, so translated texts such as
    // the accessible descriptions are read again. An empty list is skipped because index(-1) would
    // be invalid.
    Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

void ChapterListModel::changedRow(int row) {
    Q_EMIT dataChanged(index(row), index(row));
}

} // namespace zelvo
