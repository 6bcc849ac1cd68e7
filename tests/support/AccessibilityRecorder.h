#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

namespace zelvo::testing {

// Turns accessibility on, as a screen reader does, and keeps the events that widgets send to it
// while it lives, with the role and name their interfaces had when each was sent.
class AccessibilityRecorder {
public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::Role role;
        QString name;
    };

    AccessibilityRecorder();
    ~AccessibilityRecorder();
    AccessibilityRecorder(const AccessibilityRecorder&) = delete;
    AccessibilityRecorder& operator=(const AccessibilityRecorder&) = delete;

    QList<Event> events;
    // The events of that type, oldest first.
    QList<Event> ofType(QAccessible::Event type) const;

private:
    static void record(QAccessibleEvent* event);
    static inline AccessibilityRecorder* current_ = nullptr;
};

} // namespace zelvo::testing
