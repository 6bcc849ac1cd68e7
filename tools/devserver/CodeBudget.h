#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <chrono>

namespace zelvo::devserver {

// How many confirmation codes a login may be sent, and how many wrong codes may be tried for
// it, within an hour, across all its codes. Without it a client could ask for a fresh code
// after every few wrong guesses and so try the whole code space.
class CodeBudget {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::hours window{1};

    CodeBudget(int codesPerWindow, int wrongTriesPerWindow)
        : codesPerWindow_(codesPerWindow), wrongTriesPerWindow_(wrongTriesPerWindow) {}

    // Counts a code sent to the login; false (and nothing counted) when its budget is spent.
    bool takeCode(const QString& login);
    // Whether wrong tries remain for the login.
    bool mayTry(const QString& login);
    void countWrongTry(const QString& login);

private:
    struct Spent {
        QList<Clock::time_point> codes;
        QList<Clock::time_point> wrongTries;
    };

    Spent& spentBy(const QString& login);
    void forgetStale(Clock::time_point now);

    int codesPerWindow_;
    int wrongTriesPerWindow_;
    QHash<QString, Spent> spent_;
};

} // namespace zelvo::devserver
