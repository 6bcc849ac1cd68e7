#include "JsonPreferencesStorePlugin.h"

#include "platform/FileCommit.h"
#include "platform/PlatformError.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <cerrno>

namespace zelvo::host {
namespace {

Q_LOGGING_CATEGORY(logPreferences, "zelvo.preferences")

QJsonObject encode(const QVariant& value) {
    QJsonObject entry;
    switch (value.typeId()) {
    case QMetaType::Bool:
        entry[QStringLiteral("type")] = QStringLiteral("bool");
        entry[QStringLiteral("value")] = value.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        entry[QStringLiteral("type")] = QStringLiteral("int");
        entry[QStringLiteral("value")] = value.toLongLong();
        break;
    case QMetaType::Double:
        entry[QStringLiteral("type")] = QStringLiteral("double");
        entry[QStringLiteral("value")] = value.toDouble();
        break;
    default:
        entry[QStringLiteral("type")] = QStringLiteral("string");
        entry[QStringLiteral("value")] = value.toString();
    }
    return entry;
}

QVariant decode(const QJsonObject& entry) {
    const QString type = entry.value(QStringLiteral("type")).toString();
    const QJsonValue value = entry.value(QStringLiteral("value"));
    if (type == QLatin1String("bool") && value.isBool())
        return value.toBool();
    if (type == QLatin1String("int") && value.isDouble())
        return QVariant::fromValue<qint64>(value.toInteger());
    if (type == QLatin1String("double") && value.isDouble())
        return value.toDouble();
    if (type == QLatin1String("string") && value.isString())
        return value.toString();
    return {};
}

// A file that cannot be parsed is kept aside, so that the next write starts a fresh file
// without destroying what may still be recovered from it.
void keepAside(const QString& path) {
    const QString copy = path + QStringLiteral(".corrupt");
    QFile::remove(copy);
    if (!QFile::rename(path, copy))
        throw platform::PlatformError(QStringLiteral("Cannot keep the damaged %1 aside").arg(path));
    qCWarning(logPreferences).noquote() << path << "could not be read; kept aside as" << copy
                                        << "and the settings start from their defaults";
}

QVariantMap readFile(const QString& path) {
    QVariantMap values;
    if (!QFileInfo::exists(path))
        return values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::PlatformError(
            QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    file.close();
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        keepAside(path);
        return values;
    }
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QVariant value = decode(it.value().toObject());
        if (value.isValid())
            values.insert(it.key(), value);
    }
    return values;
}

// Throws platform::FileWriteError; the old file stays as it was.
void writeFile(const QString& path, const QVariantMap& values) {
    QJsonObject root;
    for (auto it = values.begin(); it != values.end(); ++it)
        root.insert(it.key(), encode(it.value()));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw platform::writeErrorOf(file, errno);
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    errno = 0;
    if (file.write(json) != json.size()) {
        const platform::FileWriteError error = platform::writeErrorOf(file, errno);
        file.cancelWriting();
        throw error;
    }
    platform::commitFile(file);
}

} // namespace

JsonPreferencesStorePlugin::JsonPreferencesStorePlugin(QString filePath, QObject* parent)
    : platform::PreferencesStorePlugin(parent), filePath_(std::move(filePath)) {
    worker_.setMaxThreadCount(1);
}

JsonPreferencesStorePlugin::~JsonPreferencesStorePlugin() {
    worker_.waitForDone();
}

QCoro::Task<QVariantMap> JsonPreferencesStorePlugin::loadAll() {
    if (!loaded_) {
        QPointer<JsonPreferencesStorePlugin> alive(this);
        const ReadResult read = co_await startRead();
        if (!read.failure.isEmpty())
            throw platform::PlatformError(read.failure);
        const QVariantMap fromDisk = read.values;
        if (!alive)
            co_return fromDisk;
        if (!loaded_) {
            // Values written while the file was being read are newer than the file.
            QVariantMap merged = fromDisk;
            merged.insert(values_);
            values_ = merged;
            loaded_ = true;
        }
    }
    co_return QVariantMap(values_); // a copy: QCoro 0.8 moves from a returned lvalue
}

QCoro::Task<bool> JsonPreferencesStorePlugin::setValue(QString key, QVariant value) {
    values_.insert(key, value);
    co_return co_await writeSnapshot();
}

QCoro::Task<bool> JsonPreferencesStorePlugin::remove(QString key) {
    values_.remove(key);
    co_return co_await writeSnapshot();
}

QCoro::Task<bool> JsonPreferencesStorePlugin::writeSnapshot() {
    if (!loaded_) {
        QPointer<JsonPreferencesStorePlugin> alive(this);
        co_await loadAll();
        if (!alive)
            co_return false;
    }
    QFuture<WriteResult> writing = startWrite();
    const WriteResult written = co_await writing;
    if (written.failure.isEmpty())
        co_return true;
    throw platform::FileWriteError(written.failure, written.diskFull);
}

// The file work starts from plain functions: lambdas that capture a coroutine's locals are
// miscompiled by g++ 12.
QFuture<JsonPreferencesStorePlugin::ReadResult> JsonPreferencesStorePlugin::startRead() {
    // A std exception thrown on the worker would arrive only as an anonymous QUnhandledException.
    return QtConcurrent::run(&worker_, [path = filePath_]() -> ReadResult {
        try {
            return {readFile(path), {}};
        } catch (const std::exception& error) {
            return {{}, QString::fromUtf8(error.what())};
        }
    });
}

QFuture<JsonPreferencesStorePlugin::WriteResult> JsonPreferencesStorePlugin::startWrite() {
    return QtConcurrent::run(&worker_, [path = filePath_, snapshot = values_]() -> WriteResult {
        try {
            writeFile(path, snapshot);
            return {};
        } catch (const platform::FileWriteError& error) {
            return {error.message(), error.diskFull()};
        }
    });
}

} // namespace zelvo::host
