/*
 * Gathers facts about the machine and this process from /proc, /sys, uname, sysconf and QSysInfo.
 * The two /proc parsers take text and return nothing on any malformed input, so tests can feed
 * them strings. The readers fall back to sysconf, or give an empty value or an error text, when a
 * file is missing.
 */
#include "systeminfo.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QSysInfo>

#include <cerrno>
#include <cstring>
#include <sys/utsname.h>
#include <unistd.h>

namespace vantrel::SystemInfo {

namespace {

// Only a failed open fills error; whatever is read comes back whole, even when empty.
std::optional<QByteArray> readSmallFile(const QString &path, QString *error = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    // Files under /proc and /sys report size 0, so read until the end.
    return file.readAll();
}

std::optional<quint64> parseUnsigned(const QByteArray &text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

} // namespace

QString operatingSystemVersionText()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (kernel ") + QSysInfo::kernelVersion() + QLatin1Char(')');
}

// Only the first MemTotal line counts, and a malformed one ends the search with nothing. Example:
// "MemTotal:       16318976 kB" leaves "16318976 kB" after the nine-character label, giving
// 16318976 × 1024 = 16710631424 bytes. A unit other than kB is rejected, and a missing unit is
// read as KiB.
std::optional<quint64> memTotalBytesFromMeminfo(const QByteArray &meminfo)
{
    for (const QByteArray &line : meminfo.split('\n')) {
        if (!line.startsWith("MemTotal:"))
            continue;
        const QList<QByteArray> parts = line.mid(9).simplified().split(' ');
        if (parts.isEmpty())
            return std::nullopt;
        const std::optional<quint64> kib = parseUnsigned(parts.first());
        if (!kib || (parts.size() > 1 && parts.at(1) != "kB"))
            return std::nullopt;
        return *kib * 1024;
    }
    return std::nullopt;
}

std::optional<quint64> residentPagesFromStatm(const QByteArray &statm)
{
    // Fields: size resident shared text lib data dt, in pages.
    const QList<QByteArray> fields = statm.simplified().split(' ');
    if (fields.size() < 2)
        return std::nullopt;
    // Example: "5000 678 300 ..." gives 678, the resident page count.
    return parseUnsigned(fields.at(1));
}

quint64 physicalMemoryBytes()
{
    if (const auto text = readSmallFile(QStringLiteral("/proc/meminfo"))) {
        if (const auto bytes = memTotalBytesFromMeminfo(*text))
            return *bytes;
    }
    // Reached when /proc/meminfo is unreadable or has no usable MemTotal. sysconf returns -1 on
    // failure, which ends in 0.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<quint64>(pages) * static_cast<quint64>(pageSize);
}

QString modelIdentifier()
{
    for (const QString &path : {QStringLiteral("/sys/class/dmi/id/product_name"), QStringLiteral("/proc/device-tree/model")}) {
        const auto text = readSmallFile(path);
        if (!text)
            continue;
        // The device-tree model ends in a NUL byte.
        const QByteArray value = text->left(text->indexOf('\0') < 0 ? text->size() : text->indexOf('\0')).trimmed();
        if (!value.isEmpty())
            return QString::fromUtf8(value);
    }
    return {};
}

QString machineHardwareName()
{
    struct utsname names {};
    if (uname(&names) != 0)
        return {};
    // strnlen caps the length at the array's size, so the copy never reads past the field.
    return QString::fromUtf8(names.machine, static_cast<qsizetype>(strnlen(names.machine, sizeof names.machine)));
}

ResidentSize residentSize()
{
    ResidentSize result;
    QString error;
    const auto text = readSmallFile(QStringLiteral("/proc/self/statm"), &error);
    if (!text) {
        result.error = error;
        return result;
    }
    const auto pages = residentPagesFromStatm(*text);
    // Example: 678 pages at a 4096-byte page size give 2777088 bytes. A short statm or a bad page
    // size sets the error text instead.
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!pages || pageSize <= 0) {
        result.error = QStringLiteral("unreadable /proc/self/statm");
        return result;
    }
    result.bytes = *pages * static_cast<quint64>(pageSize);
    return result;
}

} // namespace vantrel::SystemInfo
