#include "OwnerOnlyFile.h"

#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace zelvo::host {
namespace {
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto ownerOnlyFolder = ownerOnly | QFileDevice::ExeOwner;
} // namespace

OwnerOnlyFile::OwnerOnlyFile(QString path) : path_(std::move(path)) {}

std::optional<QString> OwnerOnlyFile::read(const QString& key) const {
    const QVariantMap values = load();
    if (!values.contains(key))
        return std::nullopt;
    return values.value(key).toString();
}

void OwnerOnlyFile::write(const QString& key, const QString& value) {
    QVariantMap values = load();
    values.insert(key, value);
    save(values);
}

void OwnerOnlyFile::remove(const QString& key) {
    QVariantMap values = load();
    if (values.remove(key) > 0)
        save(values);
}

QVariantMap OwnerOnlyFile::load() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
}

void OwnerOnlyFile::save(const QVariantMap& values) const {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder))
        throw platform::PlatformError(QStringLiteral("Cannot create %1").arg(folder));
    QFile::setPermissions(folder, ownerOnlyFolder);

    // The temporary file is created with owner-only rights, so the secret is never readable by
    // others, not even for a moment; the rename then replaces the old file in one step.
    const QString temporaryPath = path_ + QStringLiteral(".new");
    QFile::remove(temporaryPath);
    QFile file(temporaryPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        throw platform::PlatformError(QStringLiteral("Cannot write %1").arg(temporaryPath));
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(values)).toJson();
    const bool written = file.write(json) == json.size() && file.flush();
    file.close();
    if (!written || std::rename(QFile::encodeName(temporaryPath).constData(),
                                QFile::encodeName(path_).constData()) != 0) {
        QFile::remove(temporaryPath);
        throw platform::PlatformError(QStringLiteral("Cannot write %1").arg(path_));
    }
}

} // namespace zelvo::host
