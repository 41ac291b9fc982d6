#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel {

// One field as the CSV exports write it, before quoting: a carriage return
// becomes a vertical tab, a double quote is doubled, and a text that a
// spreadsheet would run as a formula (one starting with "=", "+", "-" or "@"
// that is not a plain number) gets a leading apostrophe. Every other text
// stays as it is.
QString csvFieldText(QString text);

// Appends one line: every field quoted, separated by commas, ended by a
// single carriage return.
void appendCSVLine(QString &csv, const QStringList &fields);

} // namespace vantrel
