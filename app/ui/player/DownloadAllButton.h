#pragma once

#include "records/AudioItem.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <functional>

class QLabel;

namespace zelvo {

// Above the first chapter row: downloads every chapter of the list shown that is not on disk,
// or stops them all while the audiobook is in download-all mode. Shows the size still missing
// and hides itself when nothing is ("0 B").
class DownloadAllButton : public QAbstractButton {
    Q_OBJECT
public:
    DownloadAllButton(std::function<void()> onTap, qint64 audiobookId, QList<AudioItem> chapters,
                      QWidget* parent = nullptr);

    QString label() const;
    QString sizeText() const;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshLabel();
    void refreshSize();
    QCoro::Task<> computeSize(int generation);

    qint64 audiobookId_;
    QList<AudioItem> chapters_;
    QLabel* label_;
    QLabel* size_;
    int generation_ = 0;
};

} // namespace zelvo
