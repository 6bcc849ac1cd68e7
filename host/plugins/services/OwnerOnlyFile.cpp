#include "OwnerOnlyFile.h"

#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zelvo::host {
namespace {

Q_LOGGING_CATEGORY(logCredentials, "zelvo.credentials")

constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto ownerOnlyFolder = ownerOnly | QFileDevice::ExeOwner;
// Qt reports the owner's rights twice, as "owner" and as "user" (the caller, who is the owner).
constexpr auto userRights = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

bool onlyOwnerHasAccess(const QString& path) {
    return (QFile::permissions(path) & ~userRights) == ownerOnly;
}

[[noreturn]] void fail(const QString& message) {
    throw platform::PlatformError(message);
}

// Makes a finished rename survive a power loss.
void syncFolder(const QString& folder) {
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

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
    if (!QFileInfo::exists(path_))
        return {};
    keepOnlyOwnerAccess();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Cannot read %1: %2").arg(path_, file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        keepAside();
        return {};
    }
    return document.object().toVariantMap();
}

// A secret file that others could read (copied by hand, restored from a backup) is narrowed
// back to owner-only rather than refused, so the user stays signed in; it is logged.
void OwnerOnlyFile::keepOnlyOwnerAccess() const {
    if (onlyOwnerHasAccess(path_))
        return;
    qCWarning(logCredentials).noquote() << path_ << "was open to others; narrowed to its owner";
    if (!QFile::setPermissions(path_, ownerOnly) || !onlyOwnerHasAccess(path_))
        fail(QStringLiteral("%1 is open to others and cannot be narrowed").arg(path_));
}

void OwnerOnlyFile::keepAside() const {
    const QString copy = corruptCopyPath();
    qCWarning(logCredentials).noquote() << path_ << "is damaged; kept aside as" << copy;
    if (std::rename(QFile::encodeName(path_).constData(), QFile::encodeName(copy).constData()))
        fail(QStringLiteral("Cannot keep the damaged %1 aside").arg(path_));
}

void OwnerOnlyFile::save(const QVariantMap& values) const {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("Cannot create %1").arg(folder));
    QFile::setPermissions(folder, ownerOnlyFolder);

    // The temporary file is created with owner-only rights, so the secret is never readable by
    // others, not even for a moment; the rename then replaces the old file in one step.
    const QString temporaryPath = path_ + QStringLiteral(".new");
    QFile::remove(temporaryPath);
    QFile file(temporaryPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
        fail(QStringLiteral("Cannot write %1: %2").arg(temporaryPath, file.errorString()));
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(values)).toJson();
    const bool written =
        file.write(json) == json.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    const bool ownerOnlyWritten = written && onlyOwnerHasAccess(temporaryPath);
    if (!ownerOnlyWritten || std::rename(QFile::encodeName(temporaryPath).constData(),
                                         QFile::encodeName(path_).constData()) != 0) {
        QFile::remove(temporaryPath);
        fail(QStringLiteral("Cannot write %1").arg(path_));
    }
    syncFolder(folder);
}

} // namespace zelvo::host
