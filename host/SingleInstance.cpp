#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

namespace zelvo::host {

namespace {

Q_LOGGING_CATEGORY(logInstance, "zelvo.instance")

const QByteArray raiseRequest = QByteArrayLiteral("raise\n");
constexpr int maxRequestSize = 64;
// A later start waits this long for the owner to answer: it may have just taken the lock and
// not be listening yet.
constexpr int ownerAnswerMs = 5000;
// A crashed owner's lock is taken over at once (its process is gone); the age only matters where
// that cannot be told. A running owner keeps its lock file locked, so age never takes it away.
constexpr int staleLockMs = 30000;

QString canonicalFolder(const QString& folder) {
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir(folder).absolutePath() : canonical;
}

} // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent), dataFolder_(dataFolder),
      lock_(dataFolder + QStringLiteral("/zelvo-ebook.lock")) {
    lock_.setStaleLockTime(staleLockMs);
}

QString SingleInstance::serverNameFor(const QString& dataFolder) {
    const QByteArray key =
        QCryptographicHash::hash(canonicalFolder(dataFolder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    const QString name = QStringLiteral("zelvo-ebook-") + QString::fromLatin1(key);
    // The user's private runtime folder when the socket path fits (about 100 bytes at most);
    // otherwise Qt puts the socket in the temporary folder.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString inRuntime = runtime + QLatin1Char('/') + name;
    return !runtime.isEmpty() && inRuntime.toUtf8().size() < 100 ? inRuntime : name;
}

SingleInstance::Claim SingleInstance::claim() {
    if (!QDir().mkpath(dataFolder_))
        qCWarning(logInstance) << "Cannot create the data folder" << dataFolder_;
    const QDeadlineTimer deadline(ownerAnswerMs);
    while (true) {
        if (tryLock()) {
            listen();
            return Claim::Owner;
        }
        if (askOwnerToRaise())
            return Claim::OtherRaised;
        if (deadline.hasExpired()) {
            qCCritical(logInstance)
                << "Another start holds" << lock_.fileName() << "but does not answer";
            return Claim::OtherSilent;
        }
        QThread::msleep(100);
    }
}

bool SingleInstance::tryLock() {
    if (lock_.tryLock(0))
        return true;
    if (lock_.error() == QLockFile::LockFailedError)
        return false;
    // Without a usable lock file there is nothing to share: run rather than refuse to start.
    qCWarning(logInstance) << "Cannot lock" << lock_.fileName() << "error" << lock_.error()
                           << "- a second start over this folder will not be noticed";
    return true;
}

bool SingleInstance::askOwnerToRaise() const {
    QLocalSocket socket;
    socket.connectToServer(serverNameFor(dataFolder_));
    if (!socket.waitForConnected(500))
        return false;
    socket.write(raiseRequest);
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::listen() {
    const QString name = serverNameFor(dataFolder_);
    // Holding the lock, any socket left under this name is a crashed owner's.
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        qCWarning(logInstance) << "Cannot listen as" << name << server_->errorString()
                               << "- a second start will not bring the window to the front";
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connection = server_->nextPendingConnection()) {
            connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
            connect(connection, &QLocalSocket::readyRead, this,
                    [this, connection] { readRequest(connection); });
            readRequest(connection);
        }
    });
}

void SingleInstance::readRequest(QLocalSocket* connection) {
    if (!connection->canReadLine()) {
        if (connection->bytesAvailable() > maxRequestSize)
            connection->abort();
        return;
    }
    const QByteArray request = connection->readLine(maxRequestSize);
    connection->disconnectFromServer();
    if (request != raiseRequest) {
        qCWarning(logInstance) << "Ignored an unknown request from a second start";
        return;
    }
    qCInfo(logInstance) << "A second start asked to bring the window to the front";
    Q_EMIT raiseRequested();
}

} // namespace zelvo::host
