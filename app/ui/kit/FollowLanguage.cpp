/*
 * Runs the retranslate rule once at once and again on each LanguageChange of the widget, through a
 * filter object parented to the widget and deleted with it.
 */
#include "FollowLanguage.h"

#include <QEvent>
#include <QWidget>

namespace zelvo {

namespace {

class LanguageFollower : public QObject {
public:
    LanguageFollower(QWidget* widget, std::function<void()> retranslate)
        : QObject(widget), retranslate_(std::move(retranslate)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::LanguageChange)
            retranslate_();
        // Returning false lets the widget still handle the event itself.
        return false;
    }

private:
    std::function<void()> retranslate_;
};

} // namespace

void followLanguage(QWidget* widget, std::function<void()> retranslate) {
    retranslate();
    new LanguageFollower(widget, std::move(retranslate));
}

} // namespace zelvo
