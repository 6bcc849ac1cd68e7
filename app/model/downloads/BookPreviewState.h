#pragma once

#include "DownloadPrg.h"
#include "records/Items.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

namespace zelvo {

// What the details dialog of one title shows beside the title itself: its stored record,
// whether its file is on disk, whether it downloads and how far. The record and the file are
// read again when the library, the files or the download records change, and when a download
// of the title starts or ends; a progress tick of a running download only tells the progress,
// so a slow download reads nothing per tick.
class BookPreviewState : public QObject {
    Q_OBJECT
public:
    BookPreviewState(Items item, QObject* parent = nullptr);

    // The title as the calling list knows it, with its long texts once they were read.
    const Items& item() const { return item_; }
    // The stored record; none until read, or when the title is not stored.
    const std::optional<Items>& stored() const { return stored_; }
    // What the library knows of the title, else the title as the list knows it.
    Items known() const { return stored_.value_or(item_); }
    bool isPurchased() const { return stored_ && stored_->purchased == 1; }
    // As read with the stored record.
    bool isDownloaded() const { return downloaded_; }
    bool isDownloading() const;
    // The title's last progress record (0 of 0 when none).
    DownloadPrg progress() const;

    // Reads the stored record and the file again, on the next turn of the event loop, so that
    // whoever just made the state still hears `stateRead`.
    void refresh();
    // Whether the title's file is on disk now.
    QCoro::Task<bool> checkDownloaded();
    // Starts the title's download without waiting for it; the download manager tells the
    // user itself when it fails.
    void startDownload();
    void cancelDownload();
    // Notes that the title was opened for reading or listening; fails with the SQL layer's error.
    QCoro::Task<> markOpenedForUse();
    // Removes the title's downloaded files.
    QCoro::Task<> removeFiles();

Q_SIGNALS:
    // The stored record and the file were read; the state is up to date with the library.
    void stateRead();
    // The title's long texts arrived with its stored record.
    void longTextsRead();
    // A download reported progress.
    void progressChanged();

private:
    QCoro::Task<> readState(int generation);

    Items item_;
    std::optional<Items> stored_;
    bool downloaded_ = false;
    // Whether the title was downloading when the state was last asked for: a progress tick asks
    // again only when that changes.
    bool downloadingAsked_ = false;
    int generation_ = 0;
};

} // namespace zelvo
