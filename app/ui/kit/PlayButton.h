#pragma once

#include <QAbstractButton>

namespace zelvo {

// The round play/pause control: a green disc of the given size with a white ring of a
// twentieth of it, holding a white icon of six tenths of it (pause while playing).
class PlayButton : public QAbstractButton {
    Q_OBJECT
public:
    PlayButton(qreal size, QWidget* parent = nullptr);

    bool isPlayingShown() const { return playing_; }
    void setPlaying(bool playing);
    qreal diameter() const { return size_; }
    qreal ringWidth() const { return size_ / 20; }
    qreal iconSize() const { return size_ * 0.6; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal size_;
    bool playing_ = false;
};

} // namespace zelvo
