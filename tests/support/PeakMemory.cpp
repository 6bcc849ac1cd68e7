#include "PeakMemory.h"

#include <QFile>
#include <malloc.h>

namespace zelvo::testing {
namespace {

// A "Vm<name>:   <n> kB" line of /proc/self/status, in bytes; -1 when missing.
qint64 statusField(const QByteArray& name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

} // namespace

bool PeakMemory::resetPeak() {
#ifdef __SANITIZE_ADDRESS__
    return false; // the sanitizer holds freed memory back: a peak would count earlier work
#endif
    // Freed memory the allocator keeps would hide a later rise behind an earlier one.
    malloc_trim(0);
    // Writing 5 to clear_refs sets the peak (VmHWM) back to the resident size.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

qint64 PeakMemory::resident() {
    return statusField("VmRSS");
}

qint64 PeakMemory::peak() {
    return statusField("VmHWM");
}

qint64 PeakMemory::mappedFiles() {
    return statusField("RssFile");
}

} // namespace zelvo::testing
