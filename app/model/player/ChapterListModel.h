#pragma once

#include "records/AudioItem.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <optional>

namespace zelvo {

// The chapter rows of a player page: the chapters shown, which one is the current chapter and
// what each row's download tag says (nothing when the file is on disk, the progress while it
// downloads or waits, else its size). Titles are shown in the interface script; a Russian
// audiobook's stay as they are. A row changes when its chapter's download moves on or it becomes
// or stops being the current chapter; every row is relabelled when the interface language
// changes. No object is made per row, so thousands of chapters cost one list.
class ChapterListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Download { onDisk, underWay, missing };
    Q_ENUM(Download)
    enum Role {
        idRole = Qt::UserRole + 1,
        currentRole,
        downloadRole,
        tagRole,
    };

    explicit ChapterListModel(bool russian, QObject* parent = nullptr);

    // Shows these rows; the current chapter is the one with that id.
    void setChapters(QList<AudioItem> chapters, std::optional<qint64> currentId);
    void setCurrent(std::optional<qint64> currentId);

    const QList<AudioItem>& chapters() const { return chapters_; }
    // The row of the current chapter, when it is among the rows shown.
    std::optional<int> currentRow() const;
    bool isCurrent(int row) const;
    // The title as the row shows it, in the interface script.
    QString titleAt(int row) const;
    Download downloadAt(int row) const;
    // The tag's text ("" when the file is on disk).
    QString tagAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString accessibleDescription(int row) const;
    void onDownloadProgress(qint64 chapterId);
    void relabelAll();
    void changedRow(int row);

    bool russian_;
    QList<AudioItem> chapters_;
    QHash<qint64, int> rowOfId_;
    std::optional<qint64> currentId_;
};

} // namespace zelvo
