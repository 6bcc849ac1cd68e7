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
    // Cancels the running transfer and gives the next one a fresh token.
    void cancelAndRenewToken() {
        cancelToken_->cancel();
        cancelToken_->deleteLater();
        cancelToken_ = new CancelToken(this);
    }

signals:
    void progressChanged();

private:
    DownloadPrg progress_;
    CancelToken* cancelToken_;
};

} // namespace zelvo
