#include "TagLibMp3Header.h"

#include <QCoroFuture>
#include <QFile>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>
#include <taglib/mpegfile.h>

namespace zelvo::host {

Q_LOGGING_CATEGORY(logMp3Header, "zelvo.player")

TagLibMp3Header::TagLibMp3Header(QObject* parent) : platform::Mp3HeaderPlugin(parent) {
    reader_.setMaxThreadCount(1);
}

TagLibMp3Header::~TagLibMp3Header() {
    reader_.clear();
    reader_.waitForDone();
}

std::optional<std::chrono::milliseconds> TagLibMp3Header::readNow(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    TagLib::MPEG::File file(encoded.constData(), true, TagLib::AudioProperties::Accurate);
    if (!file.isValid() || !file.audioProperties()) {
        qCInfo(logMp3Header) << "No MP3 headers in" << path;
        return std::nullopt;
    }
    const int length = file.audioProperties()->lengthInMilliseconds();
    if (length <= 0) {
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
