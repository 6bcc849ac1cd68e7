/*
 * Keeps secrets in the system credential store through QtKeychain jobs and uses an owner-only file
 * on a one-thread pool when no store runs. Each of read, write and remove asks the store first
 * while systemStoreAvailable_ holds. fallsBackToFile turns the store's answer into "use the file",
 * "done" or a thrown PlatformError. The first NoStoreRuns answer clears the flag, which then sends
 * that call and every later one straight to the file. File calls run blocking OwnerOnlyFile work
 * on the worker and carry a value or a failure message back, which is rethrown on the awaiting
 * side.
 */
#include "KeychainSecureStorage.h"

#include "platform/PlatformError.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo::host {
namespace {

Q_LOGGING_CATEGORY(logCredentials, "zelvo.credentials")

QString closedMeanwhile() {
    return QStringLiteral("The credential store closed while it was in use");
}

// Starts the job, which lives in the awaiting coroutine's frame; awaiting the answer waits for
// the job to finish.
template <class Job> auto started(Job& job) {
    // The job is a local in the coroutine frame, so QtKeychain must not delete it after it
    // finishes.
    job.setAutoDelete(false);
    job.start();
    return qCoro(&job, &QKeychain::Job::finished);
}

// The file's answer, carried back from the worker thread: a value, or why there is none. A std
// exception thrown there would reach the awaiting side only as an anonymous QUnhandledException.
struct FileResult {
    std::optional<QString> value;
    QString failure;
};

template <class Work> QFuture<FileResult> runCaught(QThreadPool& worker, Work work) {
    return QtConcurrent::run(&worker, [work]() -> FileResult {
        try {
            // An empty failure means the work succeeded; `value` is empty for writes and removals.
            return {work(), {}};
        } catch (const std::exception& error) {
            return {std::nullopt, QString::fromUtf8(error.what())};
        }
    });
}

std::optional<QString> valueOrThrow(const FileResult& result) {
    if (!result.failure.isEmpty())
        throw platform::PlatformError(result.failure);
    // Write and remove return nullopt here, and their callers discard it.
    return result.value;
}

// The file work starts from plain functions: lambdas that capture a coroutine's locals are
// miscompiled by g++ 12.
QFuture<FileResult> startRead(QThreadPool& worker, OwnerOnlyFile* file, QString key) {
    // `file` points at the storage's `fallback_` member, which the lambda reaches from the worker
    // thread.
    return runCaught(worker, [file, key] { return file->read(key); });
}

QFuture<FileResult> startWrite(QThreadPool& worker, OwnerOnlyFile* file, QString key,
                               QString value) {
    return runCaught(worker, [file, key, value] {
        file->write(key, value);
        return std::optional<QString>();
    });
}

QFuture<FileResult> startRemove(QThreadPool& worker, OwnerOnlyFile* file, QString key) {
    return runCaught(worker, [file, key] {
        file->remove(key);
        return std::optional<QString>();
    });
}

} // namespace

QString KeychainSecureStorage::serviceName() {
    const QString configured = qEnvironmentVariable("ZELVO_CREDENTIAL_SERVICE");
    // An unset or empty variable gives the default name.
    return configured.isEmpty() ? QStringLiteral("Zelvo eBook") : configured;
}

KeychainSecureStorage::StoreAnswer KeychainSecureStorage::answerOf(QKeychain::Error error) {
    switch (error) {
    case QKeychain::NoError:
        return StoreAnswer::Done;
    case QKeychain::EntryNotFound:
        return StoreAnswer::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::OtherError:
        return StoreAnswer::NoStoreRuns;
    // Every error not listed above, a refused unlock included, is reported as a failure rather
    // than sending secrets to the file.
    default:
        return StoreAnswer::Failed;
    }
}

KeychainSecureStorage::KeychainSecureStorage(QString service, QString fallbackFilePath,
                                             Backend backend, QObject* parent)
    : platform::SecureStoragePlugin(parent), service_(std::move(service)),
      fallback_(std::move(fallbackFilePath)),
      systemStoreAvailable_(backend == Backend::SystemStoreWithFileFallback) {
    // One thread, so the file's load, change and save steps of two calls never overlap.
    fileWorker_.setMaxThreadCount(1);
}

QCoro::Task<KeychainSecureStorage::StoreResult> KeychainSecureStorage::readFromStore(QString key) {
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    co_await started(job);
    // Read only after `finished`, when the job holds its outcome.
    const auto error = job.error();
    co_return StoreResult{answerOf(error), job.textData(), job.errorString()};
}

QCoro::Task<KeychainSecureStorage::StoreResult> KeychainSecureStorage::writeToStore(QString key,
                                                                                    QString value) {
    QKeychain::WritePasswordJob job(service_);
    job.setKey(key);
    job.setTextData(value);
    co_await started(job);
    const auto error = job.error();
    co_return StoreResult{answerOf(error), {}, job.errorString()};
}

QCoro::Task<KeychainSecureStorage::StoreResult>
KeychainSecureStorage::removeFromStore(QString key) {
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(key);
    co_await started(job);
    const auto error = job.error();
    co_return StoreResult{answerOf(error), {}, job.errorString()};
}

bool KeychainSecureStorage::fallsBackToFile(const StoreResult& result) {
    if (result.answer == StoreAnswer::Failed)
        throw platform::PlatformError(
            QStringLiteral("The credential store failed: %1").arg(result.failure));
    // Done and NotFound keep the store in use.
    if (result.answer != StoreAnswer::NoStoreRuns)
        return false;
    qCInfo(logCredentials).noquote()
        << "No credential store runs (" << result.failure << "); using the owner-only file";
    // Stays false for the rest of this object's life; the store is not asked again.
    systemStoreAvailable_ = false;
    return true;
}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::read(QString key) {
    const QPointer<KeychainSecureStorage> self(this);
    if (systemStoreAvailable_) {
        const StoreResult stored = co_await readFromStore(key);
        if (!self)
            throw platform::PlatformError(closedMeanwhile());
        if (stored.answer == StoreAnswer::Done)
            co_return stored.value;
        // Not in the store (or no store): a copy written while no store ran may be in the file.
        fallsBackToFile(stored);
    }
    co_return co_await readFromFile(key);
}

QCoro::Task<> KeychainSecureStorage::write(QString key, QString value) {
    const QPointer<KeychainSecureStorage> self(this);
    if (systemStoreAvailable_) {
        const StoreResult stored = co_await writeToStore(key, value);
        if (!self)
            throw platform::PlatformError(closedMeanwhile());
        if (!fallsBackToFile(stored)) {
            // Leave no older copy behind in the file.
            co_await removeFromFile(key);
            co_return;
        }
    }
    co_await writeToFile(key, value);
}

QCoro::Task<> KeychainSecureStorage::remove(QString key) {
    const QPointer<KeychainSecureStorage> self(this);
    if (systemStoreAvailable_) {
        const StoreResult stored = co_await removeFromStore(key);
        if (!self)
            throw platform::PlatformError(closedMeanwhile());
        // Done, NotFound and NoStoreRuns all go on to remove any copy kept in the file.
        fallsBackToFile(stored);
    }
    co_await removeFromFile(key);
}

QCoro::Task<std::optional<QString>> KeychainSecureStorage::readFromFile(QString key) {
    // A failure on the worker becomes PlatformError here, and a missing key becomes nullopt.
    co_return valueOrThrow(co_await startRead(fileWorker_, &fallback_, key));
}

QCoro::Task<> KeychainSecureStorage::writeToFile(QString key, QString value) {
    valueOrThrow(co_await startWrite(fileWorker_, &fallback_, key, value));
}

QCoro::Task<> KeychainSecureStorage::removeFromFile(QString key) {
    valueOrThrow(co_await startRemove(fileWorker_, &fallback_, key));
}

} // namespace zelvo::host
