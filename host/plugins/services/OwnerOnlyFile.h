#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

namespace zelvo::host {

// A small JSON file of text values that only the owner can read or write (mode 0600 inside a
// 0700 folder). Replaced whole and atomically on every change, flushed to disk before the rename.
// A file that others could read is narrowed back to owner-only before it is read; a damaged file
// is kept aside as "<name>.corrupt" and the values start empty. Failures throw
// platform::PlatformError. Blocking: call it off the user-interface thread.
class OwnerOnlyFile {
public:
    explicit OwnerOnlyFile(QString path);

    std::optional<QString> read(const QString& key) const;
    void write(const QString& key, const QString& value);
    void remove(const QString& key);

    QString corruptCopyPath() const { return path_ + QStringLiteral(".corrupt"); }

private:
    QVariantMap load() const;
    void keepOnlyOwnerAccess() const;
    void keepAside() const;
    void save(const QVariantMap& values) const;

    QString path_;
};

} // namespace zelvo::host
