#include "AccessibilityRecorder.h"

#include <QAccessibleInterface>

// Qt sends accessibility events only while an assistive technology has turned accessibility on
// through the platform layer, whose headers Debian installs only with Qt's private parts. The
// offscreen platform uses Qt's default platform accessibility; these are the exported functions
// that turn it on, declared as Qt declares them (the integration's function is called directly,
// as the offscreen platform does not replace it).
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

namespace zelvo::testing {
namespace {

void setAccessibilityActive(bool active) {
    if (QPlatformIntegration* integration = QGuiApplicationPrivate::platform_integration)
        integration->accessibility()->setActive(active);
}

} // namespace

AccessibilityRecorder::AccessibilityRecorder() {
    current_ = this;
    QAccessible::installUpdateHandler(&AccessibilityRecorder::record);
    setAccessibilityActive(true);
}

AccessibilityRecorder::~AccessibilityRecorder() {
    setAccessibilityActive(false);
    QAccessible::installUpdateHandler(nullptr);
    current_ = nullptr;
}

QList<AccessibilityRecorder::Event> AccessibilityRecorder::ofType(QAccessible::Event type) const {
    QList<Event> matching;
    for (const Event& event : events) {
        if (event.type == type)
            matching.append(event);
    }
    return matching;
}

void AccessibilityRecorder::record(QAccessibleEvent* event) {
    if (!current_)
        return;
    QAccessibleInterface* accessible = event->accessibleInterface();
    current_->events.append({event->type(), event->object(),
                             accessible ? accessible->role() : QAccessible::NoRole,
                             accessible ? accessible->text(QAccessible::Name) : QString()});
}

} // namespace zelvo::testing
