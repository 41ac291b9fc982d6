#pragma once

#include "topcallstats/topcallstatsline.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel {

// Cuts log text into rows at every carriage return and every line feed, each
// on its own (so CR LF leaves an empty row between).
QStringList cutTopCallStatsRows(const QString &text);

// Row 0 is the header and must have exactly twelve tab-separated fields;
// every later row with twelve fields becomes a line. Rejections are logged.
TopCallStatsLineList parseTopCallStatsRows(const QStringList &rows);

// A log integer column: optional sign and decimal digits, within 64 bits;
// anything else reads as -1.
qint64 topCallStatsInteger(const QString &field);

struct ExplodedClientName {
    QString user;
    QString machine;
    QString ip;
};

// Splits "user (machine) [address]"; the last bracketed parts win.
ExplodedClientName explodeClientName(const QString &clientName);

} // namespace vantrel
