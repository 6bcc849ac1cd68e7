#include "TagLibMp3Header.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo::host {

Q_LOGGING_CATEGORY(logMp3Header, "zelvo.player")

TagLibMp3Header::TagLibMp3Header(QObject* parent) : platform::Mp3HeaderPlugin(parent) {
    reader_.setMaxThreadCount(1);
}

TagLibMp3Header::~TagLibMp3Header() {
    reader_.clear();
    reader_.waitForDone();
}

namespace {

using LengthReader = int (*)(const char* path);

// The reader of the length module, opened on the first read: beside the application's
// libraries where the program is installed, or where the build put it. A module is loaded once
// per process and stays, so the reader found first is kept. Null when no module could be opened.
LengthReader lengthReader() {
    static const LengthReader reader = []() -> LengthReader {
        const QString installed = QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral("../" ZELVO_INSTALLED_LIBDIR));
        for (const QString& folder : {installed, QStringLiteral(ZELVO_MP3_LENGTH_BUILD_DIR)}) {
            QLibrary module(QDir(folder).filePath(QStringLiteral(ZELVO_MP3_LENGTH_MODULE)));
            if (!module.load())
                continue;
            if (auto found = reinterpret_cast<LengthReader>(module.resolve("zelvoMp3LengthMs")))
                return found;
            qCWarning(logMp3Header) << "The MP3 length module has no reader:" << module.fileName();
        }
        qCWarning(logMp3Header) << "No MP3 length module could be opened; lengths are unknown";
        return nullptr;
    }();
    return reader;
}

} // namespace

std::optional<std::chrono::milliseconds> TagLibMp3Header::readNow(const QString& path) {
    const LengthReader reader = lengthReader();
    if (!reader)
        return std::nullopt;
    const int length = reader(QFile::encodeName(path).constData());
    if (length < 0) {
        qCInfo(logMp3Header) << "No MP3 headers in" << path;
        return std::nullopt;
    }
    if (length == 0) {
        qCInfo(logMp3Header) << "No length in the MP3 headers of" << path;
        return std::nullopt;
    }
    return std::chrono::milliseconds(length);
}

QCoro::Task<std::optional<std::chrono::milliseconds>> TagLibMp3Header::readDuration(QString path) {
    QFuture<std::optional<std::chrono::milliseconds>> reading =
        QtConcurrent::run(&reader_, [path] { return readNow(path); });
    const auto length = co_await reading;
    co_return length;
}

} // namespace zelvo::host
