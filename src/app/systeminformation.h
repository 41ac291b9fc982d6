#pragma once

#include "platform/systeminfo.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

namespace vantrel {

// The facts the system information text is made of.
struct SystemFacts {
    QString osVersion;
    quint64 physicalMemoryBytes = 0;
    QString modelIdentifier;
    QString machine;

    static SystemFacts current();
};

// The text support mails carry: five empty lines for the user, a marker line
// and six lines of facts, every line ending in a carriage return.
QString systemInformationText(const SystemFacts &facts);

// The memory monitor's text: the resident size in mebibytes, or the error.
QString memoryConsumptionText(const SystemInfo::ResidentSize &size);
// A mebibyte figure in the shortest form that reads back as the same float.
QString shortestMebibytesText(quint64 bytes);

// Model identifier to marketing name, in the order of definition.
const QList<QPair<QString, QString>> &machineModelNames();
// The marketing name of a model identifier; empty when it has none.
QString machineModelName(const QString &identifier);

class MachineModelReader
{
public:
    static QString getModelNumber();
};

} // namespace vantrel
