/*
 * Keeps the server's accounts in one JSON file per catalogue seed and title count. load reads it
 * and checks that its seed and titles entries match this server's catalogue. It then hands the
 * object to Accounts::restore, and any failure along the way goes to setAside. saveWhenChanged
 * writes through QSaveFile only when the accounts' revision differs from savedRevision_, the
 * revision last loaded or written. writable_, cleared by setAside, stops every save while a
 * damaged file still sits at the path.
 */
#include "AccountsFile.h"

#include "ServerLog.h"
#include "platform/FileCommit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace zelvo::devserver {

AccountsFile::AccountsFile(QString path, const ServerConfig& config)
    : path_(std::move(path)), seed_(config.seed), titleCount_(config.titleCount) {}

QString AccountsFile::defaultPath(const ServerConfig& config) {
    // For seed 7 and 500 titles this gives <dataFolder>/seed-7/accounts-500-titles.json, so
    // changing either one starts a separate file.
    return QDir(config.dataFolder)
        .filePath(QStringLiteral("seed-%1/accounts-%2-titles.json")
                      .arg(config.seed)
                      .arg(config.titleCount));
}

void AccountsFile::load(Accounts& accounts) {
    QFile file(path_);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        setAside(QStringLiteral("cannot be read (%1)").arg(file.errorString()));
        return;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    file.close();
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        setAside(QStringLiteral("is not a JSON object"));
        return;
    }
    const QJsonObject saved = document.object();
    const QJsonValue seed = saved.value(QLatin1String("seed"));
    const QJsonValue titles = saved.value(QLatin1String("titles"));
    // A file with no seed entry skips this check and goes straight to restore. A file that has one
    // must match both the seed and the title count.
    if (!seed.isUndefined() && (seed.toInteger() != seed_ || titles.toInt() != titleCount_)) {
        setAside(QStringLiteral("was made for another catalogue (seed %1, %2 titles)")
                     .arg(seed.toInteger())
                     .arg(titles.toInt()));
        return;
    }
    if (const auto reason = accounts.restore(saved)) {
        setAside(*reason);
        return;
    }
    // Recording the restored revision keeps saveWhenChanged from rewriting the file it has just
    // read.
    savedRevision_ = accounts.revision();
}

void AccountsFile::setAside(const QString& reason) {
    const QString aside = path_ + QStringLiteral(".corrupt");
    // Any older .corrupt copy is removed first, because a rename does not replace an existing
    // file.
    QFile::remove(aside);
    // If neither rename moves the file, writable_ stays false and saveWhenChanged never writes, so
    // the damaged file is not overwritten.
    writable_ = QFile::rename(path_, aside) || QDir().rename(path_, aside);
    if (writable_)
        qCWarning(serverLog).noquote() << "the accounts file" << path_ << reason
                                       << "- kept aside as" << aside << "and started afresh";
    else
        qCWarning(serverLog).noquote() << "the accounts file" << path_ << reason
                                       << "and cannot be moved aside; accounts stay in memory";
}

void AccountsFile::saveWhenChanged(const Accounts& accounts) {
    if (!writable_ || accounts.revision() == savedRevision_)
        return;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QJsonObject saved = accounts.saved();
    saved.insert(QStringLiteral("seed"), qint64(seed_));
    saved.insert(QStringLiteral("titles"), titleCount_);
    QSaveFile file(path_);
    // Password hashes and token hashes only, yet still nobody else's business.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(QJsonDocument(saved).toJson(QJsonDocument::Compact)) >= 0 &&
                         !platform::commitFileOrFailure(file);
    // On failure savedRevision_ is left behind, so the next call tries the whole write again.
    if (written)
        savedRevision_ = accounts.revision();
    else
        qCWarning(serverLog).noquote()
            << "cannot save the accounts to" << path_ << "-" << file.errorString();
}

} // namespace zelvo::devserver
