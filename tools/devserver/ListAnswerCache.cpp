#include "ListAnswerCache.h"

namespace zelvo::devserver {

HttpReply ListAnswerCache::answer(const QString& key, const std::function<HttpReply()>& make) {
    {
        QMutexLocker lock(&mutex_);
        const auto found = answers_.constFind(key);
        if (found != answers_.constEnd())
            return *found;
    }
    // Built outside the lock: two workers asking for the same new answer both build it.
    HttpReply made = make();
    QMutexLocker lock(&mutex_);
    if (answers_.contains(key))
        return made;
    answers_.insert(key, made);
    order_.append(key);
    bytes_ += made.body.size();
    while (bytes_ > maxBytes && order_.size() > 1) {
        bytes_ -= answers_.take(order_.takeFirst()).body.size();
    }
    return made;
}

} // namespace zelvo::devserver
