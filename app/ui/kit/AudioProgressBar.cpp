/*
 * Builds the seek and volume bars on a QSlider that jumps to a click. It installs, once, a
 * screen-reader view that reads the seek bar's value as "played / total" times. setProgress moves
 * the slider from outside, with settingFromOutside_ holding back the chosen signal. User changes
 * report chosen: a drag on release, and keys, wheel and clicks at once.
 */
#include "AudioProgressBar.h"

#include "settings/Colors.h"
#include "text/IntExtensions.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// A slider that jumps to the clicked place instead of stepping towards it.
class JumpSlider : public QSlider {
public:
    using QSlider::QSlider;

protected:
    // Only a left press outside the handle moves the value here; a press on the handle is left to
    // QSlider.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            QStyleOptionSlider option;
            initStyleOption(&option);
            const QRect handle =
                style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
            if (!handle.contains(event->position().toPoint())) {
                // Half the handle width is taken off the pointer, and the span is the width minus
                // the handle, so the handle's centre lands under the pointer. On a 200 px slider
                // with a 14 px handle, x = 107 maps to position 100 of 186, about the middle of
                // the range.
                const int value = QStyle::sliderValueFromPosition(
                    minimum(), maximum(), int(event->position().x()) - handle.width() / 2,
                    width() - handle.width());
                setValue(value);
            }
        }
        // The base handling still runs after the jump, so the press goes on to behave as a normal
        // QSlider press.
        QSlider::mousePressEvent(event);
    }
};

QString timeText(qint64 milliseconds) {
    // Integer division drops the part of a second, so 5999 ms is shown as 5 s.
    return IntExtensions::getDuration(milliseconds / 1000);
}

// The seek bar as a screen reader meets it: a slider whose value is read as the time played
// out of the whole, stepping as the keys do.
class AccessibleTimeSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    AccessibleTimeSlider(QSlider* slider, AudioProgressBar* bar)
        : QAccessibleWidget(slider, QAccessible::Slider), slider_(slider), bar_(bar) {}

    // A screen reader asks for the value interface to read and set the position; other kinds fall
    // back to the widget's.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return bar_->progressText() + QStringLiteral(" / ") + bar_->totalText();
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return slider_->value(); }
    void setCurrentValue(const QVariant& value) override { slider_->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider_->maximum(); }
    QVariant minimumValue() const override { return slider_->minimum(); }
    QVariant minimumStepSize() const override { return slider_->singleStep(); }

private:
    QSlider* slider_;
    AudioProgressBar* bar_;
};

QAccessibleInterface* accessibleTimeSlider(const QString& className, QObject* object) {
    // The factory is asked about every accessible object. JumpSlider declares no Q_OBJECT of its
    // own, so it reports QSlider's class name and passes this test. A nullptr answer leaves the
    // object to Qt's default handling.
    if (className != QLatin1String(QSlider::staticMetaObject.className()))
        return nullptr;
    auto* slider = qobject_cast<QSlider*>(object);
    auto* bar = qobject_cast<AudioProgressBar*>(object->parent());
    // Only a slider whose parent is a bar showing times gets this view; the volume bar keeps the
    // default slider.
    if (!slider || !bar || !bar->showsTimes())
        return nullptr;
    return new AccessibleTimeSlider(slider, bar);
}

} // namespace

// Made after the bar knows its labels, so that a screen reader's first look finds the right kind.
QSlider* AudioProgressBar::makeSlider(AudioProgressBar* bar) {
    // A function-local static runs once per process, so the factory is installed when the first
    // bar is made and never again.
    static const bool accessibleRoleInstalled =
        (QAccessible::installFactory(&accessibleTimeSlider), true);
    Q_UNUSED(accessibleRoleInstalled);
    return new JumpSlider(Qt::Horizontal, bar);
}

AudioProgressBar::AudioProgressBar(Labels labels, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), labels_(labels), slider_(makeSlider(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    if (labels == Labels::times) {
        auto* row = new QHBoxLayout;
        progressLabel_ = new QLabel(timeText(0), this);
        totalLabel_ = new QLabel(timeText(0), this);
        for (QLabel* label : {progressLabel_, totalLabel_}) {
            label->setTextFormat(Qt::PlainText);
            label->setStyleSheet(QStringLiteral("font-size: 13px;"));
        }
        row->addWidget(progressLabel_);
        row->addStretch(1);
        row->addWidget(totalLabel_);
        column->addLayout(row);
        slider_->setSingleStep(timeStep);
        slider_->setPageStep(timePageStep);
    }
    slider_->setAccessibleName(accessibleName);
    slider_->setFocusPolicy(Qt::StrongFocus);
    // The range stays empty until the first setProgress gives the total.
    slider_->setRange(0, 0);
    slider_->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 4px; background: %1; "
                       "border-radius: 2px; }"
                       "QSlider::sub-page:horizontal { background: %2; border-radius: 2px; }"
                       "QSlider::handle:horizontal { background: %2; width: 14px; "
                       "margin: -5px 0; border-radius: 7px; }"
                       "QSlider::handle:horizontal:focus { border: 2px solid %3; }")
            .arg(Colors::borderColor.name(), Colors::primaryColor.name(),
                 Colors::textColorDark.name()));
    column->addWidget(slider_);
    // A drag reports a single choice, its final value, when the handle is let go.
    connect(slider_, &QSlider::sliderReleased, this, [this] { Q_EMIT chosen(slider_->value()); });
    // During a drag only the label and description follow the value; the check below keeps chosen
    // from firing until release.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (progressLabel_) {
            progressLabel_->setText(timeText(value));
            slider_->setAccessibleDescription(progressText() + QStringLiteral(" / ") + totalText());
        }
        // Keys and wheel change the value without a drag: that is a choice too.
        if (!settingFromOutside_ && !slider_->isSliderDown())
            Q_EMIT chosen(value);
    });
}

void AudioProgressBar::setProgress(qint64 progress, qint64 total) {
    if (slider_->isSliderDown())
        return; // the user's drag wins until released
    // setRange can clamp the value and emit valueChanged as setValue does, so the flag covers both
    // calls.
    settingFromOutside_ = true;
    // A negative total becomes an empty range 0..0.
    slider_->setRange(0, int(qMax<qint64>(total, 0)));
    slider_->setValue(int(qBound<qint64>(0, progress, total)));
    settingFromOutside_ = false;
    if (progressLabel_) {
        // The label shows the progress as given, not as clamped. With progress 70000 and total
        // 60000, the slider stands at 60000 while the label reads the time of 70000 ms.
        progressLabel_->setText(timeText(progress));
        totalLabel_->setText(timeText(total));
        slider_->setAccessibleDescription(progressText() + QStringLiteral(" / ") + totalText());
    }
}

// The style sheet is replaced whole, so the font size is restated with the colour. The volume bar
// has no labels, so nothing changes there.
void AudioProgressBar::setLabelColor(const QColor& color) {
    for (QLabel* label : {progressLabel_, totalLabel_}) {
        if (label)
            label->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(color.name()));
    }
}

qint64 AudioProgressBar::progress() const {
    return slider_->value();
}

qint64 AudioProgressBar::total() const {
    return slider_->maximum();
}

// The volume bar has no labels, so its value is read as the bare slider number.
QString AudioProgressBar::progressText() const {
    return progressLabel_ ? progressLabel_->text() : QString::number(progress());
}

QString AudioProgressBar::totalText() const {
    return totalLabel_ ? totalLabel_->text() : QString::number(total());
}

} // namespace zelvo
