#pragma once

#include "records/AudioItem.h"

#include <QAbstractButton>
#include <functional>

class QLabel;

namespace zelvo {

// One chapter row of the player page: the title, green while it is the current chapter, and at
// the right its download tag: nothing when the file is on disk, the progress with a cancel icon
// while it downloads or waits, else its size with a download icon. The tag follows the
// chapter's download progress.
class ListItemPlayer : public QAbstractButton {
    Q_OBJECT
public:
    ListItemPlayer(AudioItem chapter, bool current, std::function<void()> onTap,
                   QWidget* parent = nullptr);

    const AudioItem& chapter() const { return chapter_; }
    bool isCurrent() const { return current_; }
    void setCurrent(bool current);
    // The tag's text ("" when the file is on disk).
    QString tagText() const;
    void refreshTag();

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();

    AudioItem chapter_;
    bool current_;
    QLabel* title_;
    QLabel* tag_;
    QLabel* tagIcon_;
};

} // namespace zelvo
