#include "JsonPreferencesStorePlugin.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo::host {
namespace {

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

QVariantMap readFile(const QString& path) {
    QFile file(path);
    QVariantMap values;
    if (!file.open(QIODevice::ReadOnly))
        return values;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QVariant value = decode(it.value().toObject());
        if (value.isValid())
            values.insert(it.key(), value);
    }
    return values;
}

bool writeFile(const QString& path, const QVariantMap& values) {
    QJsonObject root;
    for (auto it = values.begin(); it != values.end(); ++it)
        root.insert(it.key(), encode(it.value()));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    return file.commit();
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
        const QVariantMap fromDisk = co_await startRead();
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
    co_return co_await startWrite();
}

// The file work starts from plain functions: lambdas that capture a coroutine's locals are
// miscompiled by g++ 12.
QFuture<QVariantMap> JsonPreferencesStorePlugin::startRead() {
    return QtConcurrent::run(&worker_, [path = filePath_] { return readFile(path); });
}

QFuture<bool> JsonPreferencesStorePlugin::startWrite() {
    return QtConcurrent::run(
        &worker_, [path = filePath_, snapshot = values_] { return writeFile(path, snapshot); });
}

} // namespace zelvo::host
