#pragma once

#include <QList>

namespace zelvo::devserver {

// The newest entries of a record within a number of entries and a number of bytes: the oldest
// go first to make room. An entry larger than the whole byte budget is not kept. Entries tell
// their size by `byteSize()`.
template <typename T> class BoundedLog {
public:
    BoundedLog(qsizetype maxEntries, qint64 maxBytes)
        : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

    // Gives whether the entry was kept.
    bool append(T entry) {
        const qint64 bytes = entry.byteSize();
        if (bytes > maxBytes_ || maxEntries_ <= 0)
            return false;
        while (!entries_.isEmpty() &&
               (entries_.size() >= maxEntries_ || bytes_ + bytes > maxBytes_)) {
            bytes_ -= entries_.first().byteSize();
            entries_.removeFirst();
        }
        bytes_ += bytes;
        entries_.append(std::move(entry));
        return true;
    }
    void clear() {
        entries_.clear();
        bytes_ = 0;
    }
    const QList<T>& entries() const { return entries_; }
    qint64 bytes() const { return bytes_; }

private:
    qsizetype maxEntries_;
    qint64 maxBytes_;
    QList<T> entries_;
    qint64 bytes_ = 0;
};

} // namespace zelvo::devserver
