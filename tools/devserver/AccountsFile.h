#pragma once

#include "Accounts.h"
#include "ServerConfig.h"

namespace zelvo::devserver {

// The file that keeps the accounts across restarts: owner-only, written under a unique
// temporary name and renamed into place, so two servers on one data folder never write the
// same file at once. It names the catalogue it was made for, since its orders and purchases
// name titles of that catalogue. A file that cannot be read, does not hold consistent accounts
// or was made for another catalogue is kept aside as "<name>.corrupt" and logged, and the
// server starts afresh.
class AccountsFile {
public:
    AccountsFile(QString path, const ServerConfig& config);

    // One file per catalogue seed and size, inside the data folder.
    static QString defaultPath(const ServerConfig& config);

    // Restores what the file keeps into `accounts` (empty), if there is a file.
    void load(Accounts& accounts);
    // Writes the accounts when they changed since the last write or load.
    void saveWhenChanged(const Accounts& accounts);

private:
    void setAside(const QString& reason);

    QString path_;
    quint32 seed_;
    int titleCount_;
    quint64 savedRevision_ = 0;
    bool writable_ = true; // false while a damaged file could not be moved out of the way
};

} // namespace zelvo::devserver
