#pragma once

#include "OwnerOnlyFile.h"
#include "platform/SecureStoragePlugin.h"

#include <QThreadPool>

namespace zelvo::host {

// Secrets in the system credential store (Secret Service, KWallet, macOS Keychain through
// QtKeychain). Where no credential store answers, as on headless machines, they go to an
// owner-only file instead, and the store is not asked again during this run.
class KeychainSecureStorage : public platform::SecureStoragePlugin {
    Q_OBJECT
public:
    enum class Backend { SystemStoreWithFileFallback, FileOnly };

    // The credential-store service the program keeps its secrets under; tests name their own
    // through ZELVO_CREDENTIAL_SERVICE so they never touch a real sign-in.
    static QString serviceName();

    KeychainSecureStorage(QString service, QString fallbackFilePath,
                          Backend backend = Backend::SystemStoreWithFileFallback,
                          QObject* parent = nullptr);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    enum class StoreAnswer { Done, NotFound, Unavailable };
    QCoro::Task<std::pair<StoreAnswer, QString>> readFromStore(const QString& key);
    QCoro::Task<StoreAnswer> writeToStore(const QString& key, const QString& value);
    QCoro::Task<StoreAnswer> removeFromStore(const QString& key);

    QString service_;
    OwnerOnlyFile fallback_;
    bool systemStoreAvailable_;
    // File changes run one after another, off the user-interface thread.
    QThreadPool fileWorker_;
};

} // namespace zelvo::host
