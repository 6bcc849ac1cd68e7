#pragma once

#include "OwnerOnlyFile.h"
#include "platform/SecureStoragePlugin.h"

#include <QThreadPool>
#include <qt6keychain/keychain.h>

namespace zelvo::host {

// Secrets in the system credential store (Secret Service, KWallet, macOS Keychain through
// QtKeychain). Where no credential store runs, as on headless machines, they go to an
// owner-only file instead, and the store is not asked again during this run. Any other failure
// of the store (a refused unlock included) or of the file throws platform::PlatformError.
class KeychainSecureStorage : public platform::SecureStoragePlugin {
    Q_OBJECT
public:
    enum class Backend { SystemStoreWithFileFallback, FileOnly };
    // What an answer of the credential store means here.
    enum class StoreAnswer { Done, NotFound, NoStoreRuns, Failed };

    // The credential-store service the program keeps its secrets under; tests name their own
    // through ZELVO_CREDENTIAL_SERVICE so they never touch a real sign-in.
    static QString serviceName();
    // Only a store that does not run at all sends secrets to the file: QtKeychain 0.13 reports
    // a missing Secret Service or KWallet as OtherError ("Unknown error"), newer versions as
    // NoBackendAvailable. A refused unlock is a failure to report, not a reason to switch.
    static StoreAnswer answerOf(QKeychain::Error error);

    KeychainSecureStorage(QString service, QString fallbackFilePath,
                          Backend backend = Backend::SystemStoreWithFileFallback,
                          QObject* parent = nullptr);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    struct StoreResult {
        StoreAnswer answer;
        QString value;
        QString failure;
    };
    QCoro::Task<StoreResult> readFromStore(QString key);
    QCoro::Task<StoreResult> writeToStore(QString key, QString value);
    QCoro::Task<StoreResult> removeFromStore(QString key);
    // True when no store runs, so the file is to be used from now on; throws on a failure.
    bool fallsBackToFile(const StoreResult& result);
    QCoro::Task<std::optional<QString>> readFromFile(QString key);
    QCoro::Task<> writeToFile(QString key, QString value);
    QCoro::Task<> removeFromFile(QString key);

    QString service_;
    OwnerOnlyFile fallback_;
    bool systemStoreAvailable_;
    // File changes run one after another, off the user-interface thread.
    QThreadPool fileWorker_;
};

} // namespace zelvo::host
