/*
 * Keeps preferences in memory in `values_` and mirrors them to one JSON file through a one-thread
 * pool. loadAll reads the file once on that thread and merges it under any values set before the
 * read finished. setValue and remove change the map, then await a write that is shared. The first
 * change in a window creates a promise and starts the timer. Later changes join that promise. When
 * the timer fires, or writeNow or the destructor runs, startPendingWrite copies the map and writes
 * it on the worker. The result then reaches every caller that joined.
 */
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
#include <optional>

namespace zelvo::host {
namespace {

Q_LOGGING_CATEGORY(logPreferences, "zelvo.preferences")

QJsonObject encode(const QVariant& value) {
    QJsonObject entry;
    // Int and LongLong are both stored as "int", and every other type is stored as its text. For
    // example, QVariant(3) becomes {"type":"int","value":3} and a QUrl becomes
    // {"type":"string",...}.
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

// Returns an invalid QVariant when the stored type and the JSON kind disagree, so
// {"type":"int","value":"3"} is dropped by readFile instead of being read as text.
QVariant decode(const QJsonObject& entry) {
    const QString type = entry.value(QStringLiteral("type")).toString();
    const QJsonValue value = entry.value(QStringLiteral("value"));
    if (type == QLatin1String("bool") && value.isBool())
        return value.toBool();
    // Integers are always returned as qint64, whether they were written from an Int or from a
    // LongLong.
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
    // QFile::rename fails when the target exists, so an older damaged copy is removed first; only
    // the latest damaged file is kept.
    QFile::remove(copy);
    if (!QFile::rename(path, copy))
        throw platform::PlatformError(QStringLiteral("Cannot keep the damaged %1 aside").arg(path));
    qCWarning(logPreferences).noquote() << path << "could not be read; kept aside as" << copy
                                        << "and the settings start from their defaults";
}

QVariantMap readFile(const QString& path) {
    QVariantMap values;
    // A missing file is not an error: the first run starts with no values.
    if (!QFileInfo::exists(path))
        return values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::PlatformError(
            QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    file.close();
    // Valid JSON that is not an object, such as an array, is treated as damaged too.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        keepAside(path);
        return values;
    }
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QVariant value = decode(it.value().toObject());
        // Entries that do not decode are skipped one by one; the other keys still load.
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
    // The result of mkpath is not checked; a folder that cannot be made shows up as a failed open
    // below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file, so until the commit the old file at `path` is
    // untouched.
    QSaveFile file(path);
    // errno is reset so that writeErrorOf sees only what this open set.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw platform::writeErrorOf(file, errno);
    const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    errno = 0;
    if (file.write(json) != json.size()) {
        // The error is built before cancelWriting, which then discards the temporary file.
        const platform::FileWriteError error = platform::writeErrorOf(file, errno);
        file.cancelWriting();
        throw error;
    }
    platform::commitFile(file);
}

} // namespace

JsonPreferencesStorePlugin::JsonPreferencesStorePlugin(QString filePath, QObject* parent)
    : platform::PreferencesStorePlugin(parent), filePath_(std::move(filePath)) {
    // With one thread, reads and writes run strictly in the order they were queued, and the file
    // is never read and written at once.
    worker_.setMaxThreadCount(1);
    windowTimer_.setSingleShot(true);
    windowTimer_.setInterval(mergeWindow);
    connect(&windowTimer_, &QTimer::timeout, this, &JsonPreferencesStorePlugin::startPendingWrite);
}

JsonPreferencesStorePlugin::~JsonPreferencesStorePlugin() {
    // A pending write is started here so that the latest values are queued before the pool is
    // waited on.
    std::optional<QFuture<WriteResult>> last;
    if (pendingWrite_) {
        last = pendingWrite_->future();
        startPendingWrite();
    }
    // Blocks until every queued read and write is done. Their lambdas hold copies of the path and
    // values, not `this`.
    worker_.waitForDone();
    // Nobody is left to tell: the program is ending.
    if (last && !last->result().failure.isEmpty())
        qCWarning(logPreferences).noquote()
            << "The settings could not be written at the end:" << last->result().failure;
}

QCoro::Task<QVariantMap> JsonPreferencesStorePlugin::loadAll() {
    if (!loaded_) {
        // Tells whether the store was destroyed while the read was awaited.
        QPointer<JsonPreferencesStorePlugin> alive(this);
        const ReadResult read = co_await startRead();
        if (!read.failure.isEmpty())
            throw platform::PlatformError(read.failure);
        const QVariantMap fromDisk = read.values;
        // The store is gone, so the file's values are returned without touching any member.
        if (!alive)
            co_return fromDisk;
        // Checked again because another loadAll may have finished during the await. Merging a
        // second time would bring back keys removed since then from the disk copy.
        if (!loaded_) {
            // Values written while the file was being read are newer than the file.
            QVariantMap merged = fromDisk;
            // Keys in values_ overwrite the file's. For example, disk {a:1,b:2} with values_ {b:5}
            // gives {a:1,b:5}.
            merged.insert(values_);
            values_ = merged;
            loaded_ = true;
        }
    }
    co_return QVariantMap(values_); // a copy: QCoro 0.8 moves from a returned lvalue
}

QCoro::Task<bool> JsonPreferencesStorePlugin::setValue(QString key, QVariant value) {
    // May run before loading; writeSnapshot's loadAll then keeps this value over the file's.
    values_.insert(key, value);
    co_return co_await writeSnapshot();
}

QCoro::Task<bool> JsonPreferencesStorePlugin::remove(QString key) {
    values_.remove(key);
    co_return co_await writeSnapshot();
}

QCoro::Task<bool> JsonPreferencesStorePlugin::writeSnapshot() {
    // The file is loaded first; otherwise the write would replace the file with only the keys set
    // in memory.
    if (!loaded_) {
        QPointer<JsonPreferencesStorePlugin> alive(this);
        co_await loadAll();
        if (!alive)
            co_return false;
    }
    // Every call within the same window awaits this one future and so the same file write.
    QFuture<WriteResult> writing = joinPendingWrite();
    const WriteResult written = co_await writing;
    if (written.failure.isEmpty())
        co_return true;
    // Each caller that joined the write gets its own FileWriteError with the same message.
    throw platform::FileWriteError(written.failure, written.diskFull);
}

// The file work starts from plain functions: lambdas that capture a coroutine's locals are
// miscompiled by g++ 12.
QFuture<JsonPreferencesStorePlugin::ReadResult> JsonPreferencesStorePlugin::startRead() {
    // A std exception thrown on the worker would arrive only as an anonymous QUnhandledException.
    return QtConcurrent::run(&worker_, [path = filePath_]() -> ReadResult {
        try {
            // On failure the values are empty and `failure` holds the message, which loadAll
            // throws as PlatformError.
            return {readFile(path), {}};
        } catch (const std::exception& error) {
            return {{}, QString::fromUtf8(error.what())};
        }
    });
}

QFuture<JsonPreferencesStorePlugin::WriteResult> JsonPreferencesStorePlugin::joinPendingWrite() {
    // Only the first write of a window starts the timer, and later ones do not extend it. For
    // example, writes at 0 s and 1.5 s share the write at 2 s, and a write at 2.5 s opens a new
    // window that ends at 4.5 s.
    if (!pendingWrite_) {
        pendingWrite_ = std::make_shared<QPromise<WriteResult>>();
        pendingWrite_->start();
        windowTimer_.start();
    }
    return pendingWrite_->future();
}

void JsonPreferencesStorePlugin::writeNow() {
    // Does nothing when no write waits.
    if (pendingWrite_)
        startPendingWrite();
}

// The values as they are now go to the file; the writes that waited learn how it went.
void JsonPreferencesStorePlugin::startPendingWrite() {
    // Stopped so the timer cannot fire again after writeNow or the destructor has already started
    // the write.
    windowTimer_.stop();
    // Moving clears pendingWrite_, so a change arriving from now on opens a new window instead of
    // joining a promise already handed to the worker.
    std::shared_ptr<QPromise<WriteResult>> waiting = std::move(pendingWrite_);
    if (!waiting)
        return;
    // Counted when the write starts, so failed writes count too.
    ++fileWrites_;
    // The promise carries the outcome; the run's own future holds nothing.
    static_cast<void>(QtConcurrent::run(&worker_, [path = filePath_, snapshot = values_, waiting] {
        WriteResult result;
        try {
            writeFile(path, snapshot);
        } catch (const platform::FileWriteError& error) {
            result = {error.message(), error.diskFull()};
        } catch (const std::exception& error) {
            result = {QString::fromUtf8(error.what()), false};
        }
        // The result is added before finish so that every awaiting future can read it.
        waiting->addResult(result);
        waiting->finish();
    }));
}

} // namespace zelvo::host
