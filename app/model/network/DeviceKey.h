#pragma once

#include <QCoroTask>
#include <QString>

namespace zelvo {

// The installation identifier sent to the API host: a random UUID without braces (letters,
// digits and hyphens, so it needs no escaping in a query string), made on first use and kept
// in the preferences store.
class DeviceKey {
public:
    static QCoro::Task<QString> get();

private:
    friend class AppContext;
    DeviceKey() = default;

    QString key_;
};

} // namespace zelvo
