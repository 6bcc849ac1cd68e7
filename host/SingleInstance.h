#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace zelvo::host {

// Keeps one running program per data folder, so two never write the same preferences and
// database: the first start locks the folder and listens for later starts; a later start asks
// the running one to come to the front and then quits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Owner,       // this process runs the program over the folder
        OtherRaised, // another process runs it and was asked to come to the front
        OtherSilent, // another process holds the folder but did not answer
    };

    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);

    // Takes the data folder, or hands the start over to the program that holds it. Waits a few
    // seconds at most, before the window exists.
    Claim claim();

Q_SIGNALS:
    // A later start asked for the window to come to the front.
    void raiseRequested();

private:
    // The name the running program listens under, derived from its data folder.
    static QString serverNameFor(const QString& dataFolder);
    bool tryLock();
    bool askOwnerToRaise() const;
    void listen();
    void readRequest(QLocalSocket* connection);

    QString dataFolder_;
    QLockFile lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace zelvo::host
