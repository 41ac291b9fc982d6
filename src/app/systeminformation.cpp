#include "app/systeminformation.h"

#include "platform/applicationversion.h"

#include <QtCore/QHash>
#include <QtCore/QSysInfo>

#include <charconv>

namespace vantrel {

SystemFacts SystemFacts::current()
{
    return {SystemInfo::operatingSystemVersionText(), SystemInfo::physicalMemoryBytes(),
            MachineModelReader::getModelNumber(), SystemInfo::machineHardwareName()};
}

QString MachineModelReader::getModelNumber()
{
    return SystemInfo::modelIdentifier();
}

QString machineModelName(const QString &identifier)
{
    static const QHash<QString, QString> byIdentifier = [] {
        QHash<QString, QString> map;
        for (const auto &entry : machineModelNames())
            map.insert(entry.first, entry.second);
        return map;
    }();
    return byIdentifier.value(identifier);
}

QString systemInformationText(const SystemFacts &facts)
{
    const QChar cr(u'\r');
    QString platform = QSysInfo::kernelType();
    if (!platform.isEmpty())
        platform[0] = platform.at(0).toUpper();
    const QString modelName = machineModelName(facts.modelIdentifier);

    QString text = QString(5, cr) + QStringLiteral("PLEASE DO NOT EDIT ANYTHING BELOW THIS LINE") + cr
                   + QString(80, QLatin1Char('-')) + cr;
    text += QStringLiteral("Vantrel Version: ") + applicationVersion + cr;
    text += QStringLiteral("Platform: ") + platform + cr;
    text += QStringLiteral("OS Version: ") + facts.osVersion + cr;
    text += QStringLiteral("RAM Installed: ") + QString::number(facts.physicalMemoryBytes >> 30) + QStringLiteral("GB") + cr;
    text += QStringLiteral("Model: ") + facts.modelIdentifier + QStringLiteral(" [Approximately: ")
            + (modelName.isEmpty() ? QStringLiteral("UNKNOWN") : modelName) + QStringLiteral("]") + cr;
    text += QStringLiteral("Architecture: ") + facts.machine + cr;
    return text;
}

QString shortestMebibytesText(quint64 bytes)
{
    const float mebibytes = static_cast<float>(bytes) * (1.0f / 1048576.0f);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, mebibytes);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString memoryConsumptionText(const SystemInfo::ResidentSize &size)
{
    if (!size.bytes)
        return QStringLiteral("Error with task_info(): ") + size.error;
    return shortestMebibytesText(*size.bytes) + QStringLiteral(" MB");
}

} // namespace vantrel
