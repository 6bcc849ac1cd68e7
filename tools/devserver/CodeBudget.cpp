/*
 * Keeps, for each login, the times codes were sent and wrong codes tried, and counts only those
 * within the last hour. Every public call goes through spentBy, which drops older times before the
 * budget is checked. Once more than 10000 logins are held, each lookup first sweeps out logins
 * with nothing left in the window.
 */
#include "CodeBudget.h"

namespace zelvo::devserver {
namespace {

// Beyond this many logins the ones with nothing spent in the window are forgotten.
constexpr qsizetype sweepAboveLogins = 10000;

void dropBefore(QList<CodeBudget::Clock::time_point>& times, CodeBudget::Clock::time_point oldest) {
    // Times are appended from a steady clock, so each list is ascending and the scan stops at the
    // first time inside the window.
    while (!times.isEmpty() && times.first() < oldest)
        times.removeFirst();
}

} // namespace

CodeBudget::Spent& CodeBudget::spentBy(const QString& login) {
    const Clock::time_point now = Clock::now();
    if (spent_.size() > sweepAboveLogins)
        forgetStale(now);
    // operator[] adds an empty entry for a new login, which a later sweep can remove.
    Spent& spent = spent_[login];
    dropBefore(spent.codes, now - window);
    dropBefore(spent.wrongTries, now - window);
    return spent;
}

void CodeBudget::forgetStale(Clock::time_point now) {
    for (auto entry = spent_.begin(); entry != spent_.end();) {
        dropBefore(entry->codes, now - window);
        dropBefore(entry->wrongTries, now - window);
        if (entry->codes.isEmpty() && entry->wrongTries.isEmpty())
            entry = spent_.erase(entry);
        else
            ++entry;
    }
}

bool CodeBudget::takeCode(const QString& login) {
    Spent& spent = spentBy(login);
    // A refusal records nothing, so asking again does not move the hour further out.
    if (spent.codes.size() >= codesPerWindow_)
        return false;
    spent.codes.append(Clock::now());
    return true;
}

bool CodeBudget::mayTry(const QString& login) {
    return spentBy(login).wrongTries.size() < wrongTriesPerWindow_;
}

void CodeBudget::countWrongTry(const QString& login) {
    spentBy(login).wrongTries.append(Clock::now());
}

} // namespace zelvo::devserver
