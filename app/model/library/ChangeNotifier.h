#pragma once

#include <QObject>

namespace zelvo {

// An observable value that is never changed, only notified: every `changed` tells listeners
// that the content behind it may have changed and that they should read it again.
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    int value() const { return 0; }
    void notify() { emit changed(); }

signals:
    void changed();
};

} // namespace zelvo
