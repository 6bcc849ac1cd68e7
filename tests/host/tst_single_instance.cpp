/*
 * Starts the built program repeatedly over data folders to check that one running instance owns
 * each folder: a program holds a folder when it is running and the pid on the first line of the
 * folder's lock file is its own. Each start gets the offscreen platform, instance logging switched
 * on and its merged output written to a numbered log file, which the tests search for the raise
 * request. Programs are addressed by the index start returns; cleanup kills all of them after each
 * test, while the folders and logs stay for the whole run.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

// The real program started several times over data folders, offscreen.
class TestSingleInstance : public QObject {
    Q_OBJECT

    QTemporaryDir folders_;
    std::vector<std::unique_ptr<QProcess>> programs_;
    QStringList logs_;
    // Never reset by cleanup, so log file names stay distinct across tests even though logs_ is
    // cleared.
    int logsWritten_ = 0;

    QString dataFolder(const QString& name) const { return folders_.filePath(name); }
    static QString lockFile(const QString& folder) { return folder + "/zelvo-ebook.lock"; }

    // Starts zelvo-ebook over the folder; returns its number in this test.
    int start(const QString& folder) {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZELVO_DATA_DIR", folder);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // Turns on the info messages that wasAskedToRaise looks for in the log.
        environment.insert("QT_LOGGING_RULES", "zelvo.instance.info=true");
        program->setProcessEnvironment(environment);
        program->setProcessChannelMode(QProcess::MergedChannels);
        logs_.append(folders_.filePath(QString("log-%1").arg(logsWritten_++)));
        // Output goes straight to a file, so it can be read while the program runs and after it
        // ends.
        program->setStandardOutputFile(logs_.back());
        program->start(ZELVO_PROGRAM, {});
        programs_.push_back(std::move(program));
        // The index is the position in both programs_ and logs_, since each start appends one
        // entry to each.
        return int(programs_.size()) - 1;
    }

    QProcess& program(int number) { return *programs_.at(number); }

    QByteArray log(int program) const {
        QFile file(logs_.at(program));
        // A log not yet created reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool wasAskedToRaise(int program) const {
        return log(program).contains("asked to bring the window to the front");
    }
    // The pid written in the folder's lock file by the program that holds it.
    static qint64 lockHolder(const QString& folder) {
        QFile file(lockFile(folder));
        // An absent or unreadable lock file gives 0, which matches no running program's pid.
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed().toLongLong() : 0;
    }
    bool holdsFolder(int number, const QString& folder) {
        return program(number).state() == QProcess::Running &&
               lockHolder(folder) == program(number).processId();
    }
    bool finishedCleanly(int number) {
        // A program still running after 60 s counts as not finished cleanly.
        return program(number).waitForFinished(60000) &&
               program(number).exitStatus() == QProcess::NormalExit &&
               program(number).exitCode() == 0;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(folders_.isValid()); }

    void cleanup() {
        for (auto& program : programs_) {
            program->kill();
            // Each process is waited for before the lists are cleared and the QProcess objects
            // destroyed.
            program->waitForFinished();
        }
        programs_.clear();
        logs_.clear();
    }

    void aSecondStartBringsTheFirstToTheFrontAndQuits() {
        const QString folder = dataFolder("shared");
        const int first = start(folder);
        // Waiting for the lock means the second start finds the folder already held.
        QTRY_VERIFY_WITH_TIMEOUT(holdsFolder(first, folder), 60000);

        const int second = start(folder);
        QVERIFY2(finishedCleanly(second), log(second));
        QTRY_VERIFY_WITH_TIMEOUT(wasAskedToRaise(first), 30000);
        QCOMPARE(program(first).state(), QProcess::Running);
        // The lock file still names the first program after the second has quit.
        QCOMPARE(lockHolder(folder), program(first).processId());
    }

    void differentDataFoldersRunSideBySide() {
        const QString mine = dataFolder("mine"), other = dataFolder("other");
        const int first = start(mine);
        const int second = start(other);
        QTRY_VERIFY_WITH_TIMEOUT(holdsFolder(first, mine), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(holdsFolder(second, other), 60000);

        // A later start over one folder reaches only the program running over it.
        const int third = start(other);
        QVERIFY2(finishedCleanly(third), log(third));
        QTRY_VERIFY_WITH_TIMEOUT(wasAskedToRaise(second), 30000);
        QVERIFY(!wasAskedToRaise(first));
        QCOMPARE(program(first).state(), QProcess::Running);
    }

    void aCrashedProgramDoesNotBlockTheNextStart() {
        const QString folder = dataFolder("crashed");
        const int crashed = start(folder);
        QTRY_VERIFY_WITH_TIMEOUT(holdsFolder(crashed, folder), 60000);
        program(crashed).kill();
        QVERIFY(program(crashed).waitForFinished());
        // A killed program leaves its lock file, so the next start has to take over a folder whose
        // file already exists.
        QVERIFY(QFile::exists(lockFile(folder)));

        const int next = start(folder);
        // holdsFolder passes only once the file names the new program's pid.
        QTRY_VERIFY_WITH_TIMEOUT(holdsFolder(next, folder), 60000);

        // It also answers later starts, though the crashed program left its socket behind.
        const int later = start(folder);
        QVERIFY2(finishedCleanly(later), log(later));
        QTRY_VERIFY_WITH_TIMEOUT(wasAskedToRaise(next), 30000);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
