#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace vantrel {

// One accepted row of a TopCallStats.log. Shared: the provider's line list
// and its element index hold the same objects, and the import completes them
// in place.
class TopCallStatsLine
{
public:
    // The twelve tab-separated columns in column order, and the row index.
    TopCallStatsLine(const QStringList &columns, qint64 rowIndex);

    QString timestampString;
    QString startTime;
    QString endTime;
    qint64 totalElapsed = -1;
    QString operation;
    QString target;
    qint64 networkBytesIn = -1;
    qint64 networkBytesOut = -1;
    qint64 elapsedTime = -1;
    qint64 waitTime = -1;
    qint64 ioTime = -1;
    QString clientName;
    QDateTime timestamp;
    QString clientUser;
    QString clientMachine;
    QString clientIP;
    QMap<QString, QString> targetSequenceDictionary;
    QString targetRemapped;
    bool flagTopItem = false;
    qint64 idx = -1;
    QString fileName;
};

using TopCallStatsLinePtr = std::shared_ptr<TopCallStatsLine>;
using TopCallStatsLineList = QList<TopCallStatsLinePtr>;

// The field of a line whose distinct values are asked for.
enum class TCSUniqueValuesKey {
    operation,
    target,
    targetRemapped,
    clientName,
    timestamp,
    clientUser,
    clientMachine,
    clientIP,
};

} // namespace vantrel
