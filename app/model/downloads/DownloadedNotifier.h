#pragma once

#include <QObject>

namespace zelvo {

// A marker published when a book download has finished; each one is new.
struct DownloadedEvent {
    quint64 serial = 0;
    bool operator==(const DownloadedEvent&) const = default;
};

// Holds the latest marker. `changed` fires when a new marker is set and whenever listeners
// should look again (after the folder listing is refreshed, on every cancel).
class DownloadedNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    DownloadedEvent value() const { return value_; }
    void publishNew() {
        value_ = DownloadedEvent{value_.serial + 1};
        emit changed();
    }
    void notify() { emit changed(); }

signals:
    void changed();

private:
    DownloadedEvent value_;
};

} // namespace zelvo
