#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

namespace zelvo::host {

// A small JSON file of text values that only the owner can read or write (mode 0600 inside a
// 0700 folder). Replaced whole and atomically on every change. Blocking: call it off the
// user-interface thread.
class OwnerOnlyFile {
public:
    explicit OwnerOnlyFile(QString path);

    std::optional<QString> read(const QString& key) const;
    void write(const QString& key, const QString& value);
    void remove(const QString& key);

private:
    QVariantMap load() const;
    void save(const QVariantMap& values) const;

    QString path_;
};

} // namespace zelvo::host
