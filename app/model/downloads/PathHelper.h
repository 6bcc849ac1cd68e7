#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

namespace zelvo {

// The two download folders under the application documents folder: "<documents>/book/" for
// book databases and "<documents>/audio/" for audiobook chapters. Both are unset until `init`
// has run; they are created by the first download into them.
class PathHelper : public QObject {
    Q_OBJECT
public:
    static PathHelper& instance();

    // Started without waiting at start-up: asks the platform for the documents folder, sets the
    // book and then the audio folder, then starts reading both folder listings without waiting.
    static QCoro::Task<> init();
    // Runs `init` unless the folders are set already; downloads started before start-up has
    // set them wait for it this way.
    static QCoro::Task<> ensureInitialized();

    std::optional<QString> bookDir() const { return bookDir_; }
    std::optional<QString> audioDir() const { return audioDir_; }

private:
    friend class AppContext;
    PathHelper() = default;

    std::optional<QString> bookDir_;
    std::optional<QString> audioDir_;
};

} // namespace zelvo
