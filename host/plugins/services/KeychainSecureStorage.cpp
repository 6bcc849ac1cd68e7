#include "KeychainSecureStorage.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QtConcurrent/QtConcurrentRun>
#include <qt6keychain/keychain.h>

namespace zelvo::host {
namespace {

template <class Job> QCoro::Task<QKeychain::Error> runJob(Job& job) {
    job.setAutoDelete(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
    co_return job.error();
}

} // namespace

QString KeychainSecureStorage::serviceName() {
    const QString configured = qEnvironmentVariable("ZELVO_CREDENTIAL_SERVICE");
    return configured.isEmpty() ? QStringLiteral("Zelvo eBook") : configured;
}

KeychainSecureStorage::KeychainSecureStorage(QString service, QString fallbackFilePath,
                                             Backend backend, QObject* parent)
    : platform::SecureStoragePlugin(parent), service_(std::move(service)),
      fallback_(std::move(fallbackFilePath)),
      systemStoreAvailable_(backend == Backend::SystemStoreWithFileFallback) {
    fileWorker_.setMaxThreadCount(1);
}

QCoro::Task<std::pair<KeychainSecureStorage::StoreAnswer, QString>>
KeychainSecureStorage::readFromStore(const QString& key) {
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    const auto error = co_await runJob(job);
    if (error == QKeychain::NoError)
        co_return std::pair{StoreAnswer::Done, job.textData()};
    if (error == QKeychain::EntryNotFound)
        co_return std::pair{StoreAnswer::NotFound, QString()};
    co_return std::pair{StoreAnswer::Unavailable, QString()};
}

QCoro::Task<KeychainSecureStorage::StoreAnswer>
KeychainSecureStorage::writeToStore(const QString& key, const QString& value) {
    QKeychain::WritePasswordJob job(service_);
    job.setKey(key);
    job.setTextData(value);
    const auto error = co_await runJob(job);
    co_return error == QKeychain::NoError ? StoreAnswer::Done : StoreAnswer::Unavailable;
}

QCoro::Task<KeychainSecureStorage::StoreAnswer>
KeychainSecureStorage::removeFromStore(const QString& key) {
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(key);
    const auto error = co_await runJob(job);
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        co_return StoreAnswer::Done;
    co_return StoreAnswer::Unavailable;
}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::read(QString key) {
    if (systemStoreAvailable_) {
        const auto [answer, value] = co_await readFromStore(key);
        if (answer == StoreAnswer::Done)
            co_return value;
        if (answer == StoreAnswer::Unavailable)
            systemStoreAvailable_ = false;
    }
    auto* file = &fallback_;
    co_return co_await QtConcurrent::run(&fileWorker_, [file, key] { return file->read(key); });
}

QCoro::Task<> KeychainSecureStorage::write(QString key, QString value) {
    auto* file = &fallback_;
    if (systemStoreAvailable_) {
        if (co_await writeToStore(key, value) == StoreAnswer::Done) {
            // Leave no older copy behind in the file.
            co_await QtConcurrent::run(&fileWorker_, [file, key] { file->remove(key); });
            co_return;
        }
        systemStoreAvailable_ = false;
    }
    co_await QtConcurrent::run(&fileWorker_, [file, key, value] { file->write(key, value); });
}

QCoro::Task<> KeychainSecureStorage::remove(QString key) {
    if (systemStoreAvailable_ && co_await removeFromStore(key) == StoreAnswer::Unavailable)
        systemStoreAvailable_ = false;
    auto* file = &fallback_;
    co_await QtConcurrent::run(&fileWorker_, [file, key] { file->remove(key); });
}

} // namespace zelvo::host
