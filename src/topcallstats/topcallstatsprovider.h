#pragma once

#include "model/xmldocument.h"
#include "topcallstats/topcallstatsline.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace vantrel {

class QueryController;

// The parsed TopCallStats.log of one loaded DDR. Each QueryController owns
// one, so a provider lives exactly one import.
class TopCallStatsProvider
{
public:
    // One distinct target text of the log and what it names in the DDR.
    class TargetMapLine
    {
    public:
        QString targetRaw;
        QString targetRemapped;
        QMap<QString, XmlNode> targetNodes;
        QMap<QString, QString> targetElementDictionary;
    };
    using TargetMapLinePtr = std::shared_ptr<TargetMapLine>;

    // The accepted rows of the log, in file order.
    TopCallStatsLineList topCallStatsLines;
    // The engine this provider serves; set by that engine, never owning.
    std::weak_ptr<QueryController> queryController;
    QList<TargetMapLinePtr> targetMapLines;
    QHash<XmlNode, TopCallStatsLineList> elementMapForLines;

    // Reads the log at `path` (UTF-8) and replaces the lines with the parsed
    // rows, completed with client parts, file names and remapped targets. An
    // unreadable file changes nothing. Runs on the calling thread.
    void importTopCallStatsLog(const QString &path);
    // Fills fileName and targetRemapped of every line, fixing decimal commas
    // in the times when the first line has one.
    void parseBaseLines();
    // Fills clientUser, clientMachine and clientIP of every line.
    void parseClientNames();
    // Replaces targetMapLines from the current lines.
    void buildTargetMap();
    // The distinct values of one field over all lines, sorted.
    QStringList uniqueValuesForKey(TCSUniqueValuesKey key) const;
};

} // namespace vantrel
