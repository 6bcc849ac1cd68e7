#pragma once

#include "DownloadPrg.h"
#include "network/CancelToken.h"

#include <QObject>
#include <QPointer>

namespace zelvo {

// The download state of one chapter: its progress, observed by the chapter row, and the cancel
// token of its transfer, replaced by a fresh one after every cancel.
class AudioDownloadModel : public QObject {
    Q_OBJECT
public:
    explicit AudioDownloadModel(QObject* parent = nullptr)
        : QObject(parent), cancelToken_(new CancelToken(this)) {}

    DownloadPrg progress() const { return progress_; }
    void setProgress(DownloadPrg progress) {
        progress_ = progress;
        notifyProgress();
    }
    void notifyProgress() { emit progressChanged(); }

    QPointer<CancelToken> cancelToken() const { return cancelToken_; }
    // Cancels the running transfer and gives the next one a fresh token. The cancelled token
    // stays (with this model): a transfer that has not reached the network yet reads it then,
    // and a token gone by that time would read as no cancel at all.
    void cancelAndRenewToken() {
        cancelToken_->cancel();
        cancelToken_ = new CancelToken(this);
    }

signals:
    void progressChanged();

private:
    DownloadPrg progress_;
    CancelToken* cancelToken_;
};

} // namespace zelvo
