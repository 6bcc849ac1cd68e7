#pragma once

#include "HttpReply.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <functional>

namespace zelvo::devserver {

// The encoded answers of the large lists, by what decides their bytes (path, page, fields and
// the viewer's purchase and read state), so that a catalogue of tens of thousands of titles is
// built and encoded once rather than at every synchronisation. Safe to use from the workers.
// Past `maxBytes` of bodies the oldest answers are dropped.
class ListAnswerCache {
public:
    static constexpr qint64 maxBytes = 512LL * 1024 * 1024;

    // The answer kept under `key`, or the one `make` builds, which is then kept.
    HttpReply answer(const QString& key, const std::function<HttpReply()>& make);

private:
    QMutex mutex_;
    QHash<QString, HttpReply> answers_;
    QList<QString> order_;
    qint64 bytes_ = 0;
};

} // namespace zelvo::devserver
