#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace vantrel {

// Facts about the machine and the own process, for the system information of
// support mails and the memory monitor. Read from uname, /proc and QSysInfo.
namespace SystemInfo {

// The operating system's name and version as the platform reports them.
QString operatingSystemVersionText();
// Physical memory in bytes; 0 when it cannot be read.
quint64 physicalMemoryBytes();
// The machine's model name as the firmware reports it (DMI product name or
// device-tree model); empty when there is none.
QString modelIdentifier();
// The machine field of uname (for example "x86_64").
QString machineHardwareName();

struct ResidentSize {
    std::optional<quint64> bytes;
    QString error; // set when bytes is absent
};
// The resident set size of this process.
ResidentSize residentSize();

// Parsers of the /proc texts, kept apart for tests.
std::optional<quint64> memTotalBytesFromMeminfo(const QByteArray &meminfo);
std::optional<quint64> residentPagesFromStatm(const QByteArray &statm);

} // namespace SystemInfo

} // namespace vantrel
