#pragma once

// The process's peak resident memory, for benchmarks that report what one
// case needs: reset it before the case, read it after.

#include <QByteArray>
#include <QFile>

namespace orvik::testing {

// Sets the peak back to the current resident memory (Linux).
inline void resetPeakMemory()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The peak resident memory in MiB since the last reset (VmHWM), -1 when unknown.
inline double peakMemoryMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

} // namespace orvik::testing
