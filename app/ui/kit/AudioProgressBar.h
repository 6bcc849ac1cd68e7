#pragma once

#include <QWidget>

class QLabel;
class QSlider;

namespace zelvo {

// A bar of progress out of a total that the user drags or clicks to choose a value, with the
// progress and total as times above it (the seek bar) or without labels (the volume bar).
// Setting the progress from outside never reports a choice. The seek bar steps by 5 s (arrow
// keys) and 30 s (Page Up, Page Down), and a screen reader reads its value as times.
class AudioProgressBar : public QWidget {
    Q_OBJECT
public:
    enum class Labels { times, none };
    // The seek bar's steps by the arrow keys and by Page Up and Page Down, in milliseconds.
    static constexpr int timeStep = 5000;
    static constexpr int timePageStep = 30000;

    AudioProgressBar(Labels labels, const QString& accessibleName, QWidget* parent = nullptr);

    void setProgress(qint64 progress, qint64 total);
    void setLabelColor(const QColor& color);
    qint64 progress() const;
    qint64 total() const;
    QSlider* slider() const { return slider_; }
    bool showsTimes() const { return labels_ == Labels::times; }
    QString progressText() const;
    QString totalText() const;

Q_SIGNALS:
    // The user chose this value.
    void chosen(qint64 value);

private:
    static QSlider* makeSlider(AudioProgressBar* bar);

    Labels labels_;
    QSlider* slider_;
    QLabel* progressLabel_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    bool settingFromOutside_ = false;
};

} // namespace zelvo
