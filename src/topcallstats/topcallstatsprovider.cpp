#include "topcallstats/topcallstatsprovider.h"

#include "model/textcompare.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "topcallstats/topcallstatsparse.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>

#include <algorithm>

namespace vantrel {

namespace {

const QString &fieldFor(const TopCallStatsLine &line, TCSUniqueValuesKey key)
{
    switch (key) {
    case TCSUniqueValuesKey::operation: return line.operation;
    case TCSUniqueValuesKey::target: return line.target;
    case TCSUniqueValuesKey::targetRemapped: return line.targetRemapped;
    case TCSUniqueValuesKey::clientName: return line.clientName;
    case TCSUniqueValuesKey::timestamp: return line.timestampString;
    case TCSUniqueValuesKey::clientUser: return line.clientUser;
    case TCSUniqueValuesKey::clientMachine: return line.clientMachine;
    case TCSUniqueValuesKey::clientIP: return line.clientIP;
    }
    return line.operation;
}

// The whole file as strict UTF-8, or no value.
std::optional<QString> readUtf8File(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        *error = QStringLiteral("The file is not valid UTF-8 text.");
        return std::nullopt;
    }
    return text;
}

} // namespace

void TopCallStatsProvider::importTopCallStatsLog(const QString &path)
{
    qCInfo(lcTopCallStats) << "Starting TopCallStats.log import";
    QString error;
    const std::optional<QString> text = readUtf8File(path, &error);
    if (!text) {
        qCDebug(lcTopCallStats).noquote() << error;
        return;
    }
    topCallStatsLines = parseTopCallStatsRows(cutTopCallStatsRows(*text));
    qCInfo(lcTopCallStats) << "TopCallStats.log import complete - Starting Parse";
    parseClientNames();
    qCInfo(lcTopCallStats) << "TopCallStats.log client parse complete ";
    buildTargetMap();
    qCInfo(lcTopCallStats) << "TopCallStats.log target map complete ";
    parseBaseLines();
    qCInfo(lcTopCallStats) << "TopCallStats.log base parse complete ";
}

void TopCallStatsProvider::parseClientNames()
{
    // Each distinct client is split once; the lines share the result.
    QHash<QString, ExplodedClientName> exploded;
    for (const TopCallStatsLinePtr &line : std::as_const(topCallStatsLines)) {
        if (!exploded.contains(line->clientName))
            exploded.insert(line->clientName, explodeClientName(line->clientName));
    }
    const TopCallStatsLineList &lines = topCallStatsLines;
    Dispatch::concurrentForEach(static_cast<std::size_t>(lines.size()), [&](std::size_t i) {
        TopCallStatsLine &line = *lines.at(static_cast<qsizetype>(i));
        const ExplodedClientName &parts = *exploded.constFind(line.clientName);
        line.clientUser = parts.user;
        line.clientIP = parts.ip;
        line.clientMachine = parts.machine;
    });
}

void TopCallStatsProvider::parseBaseLines()
{
    const bool fixDecimalPoints =
        !topCallStatsLines.isEmpty() && topCallStatsLines.first()->startTime.contains(QLatin1Char(','));
    if (fixDecimalPoints)
        qCDebug(lcTopCallStats) << "TCS - Start Time / End Time require reformatting to US decimal style";

    QHash<QString, TargetMapLinePtr> byTarget;
    for (const TargetMapLinePtr &mapLine : std::as_const(targetMapLines))
        byTarget.insert(mapLine->targetRaw, mapLine);

    const TopCallStatsLineList &lines = topCallStatsLines;
    Dispatch::concurrentForEach(static_cast<std::size_t>(lines.size()), [&](std::size_t i) {
        TopCallStatsLine &line = *lines.at(static_cast<qsizetype>(i));
        if (line.target.isEmpty()) {
            line.fileName = QStringLiteral("[UNDEFINED]");
        } else {
            const qsizetype separator = line.target.indexOf(QLatin1String("::"));
            line.fileName = (separator < 0 ? line.target : line.target.left(separator)) + QLatin1String(".fmp12");
        }
        const auto mapped = byTarget.constFind(line.target);
        if (mapped != byTarget.constEnd())
            line.targetRemapped = (*mapped)->targetRemapped;
        if (fixDecimalPoints) {
            line.startTime.replace(QLatin1Char(','), QLatin1Char('.'));
            line.endTime.replace(QLatin1Char(','), QLatin1Char('.'));
        }
    });
}

QStringList TopCallStatsProvider::uniqueValuesForKey(TCSUniqueValuesKey key) const
{
    QStringList values;
    QSet<QString> seen;
    for (const TopCallStatsLinePtr &line : topCallStatsLines) {
        const QString &value = fieldFor(*line, key);
        if (!seen.contains(value)) {
            seen.insert(value);
            values.append(value);
        }
    }
    if (key == TCSUniqueValuesKey::timestamp) {
        // Plain text order by Unicode scalar values, which UTF-16 code unit
        // order is not beyond the surrogates.
        std::sort(values.begin(), values.end(),
                  [](const QString &a, const QString &b) { return a.toUcs4() < b.toUcs4(); });
    } else {
        stableSortLocalized(values);
    }
    return values;
}

} // namespace vantrel
