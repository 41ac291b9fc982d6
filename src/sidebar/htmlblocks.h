#pragma once

#include "model/nodelists.h"
#include "model/xmldocument.h"
#include "model/xmlfiledata.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The pieces every detail page is written with. Arguments named `text`,
// `title`, `label` or `value` are escaped here; arguments named `html` must
// already be HTML and go in unchanged.
namespace vantrel::sidebar {

// Spans.
QString htmlSpan(const QString &open, const QString &text);
QString htmlSpanH1(const QString &text);
QString htmlSpanH2(const QString &text);
QString labelSpan(const QString &text);
QString contentSpan(const QString &text);

// Header rows and cells.
QString headerRow(const QString &open, const QString &html);
QString headerRowH1(const QString &html);
QString headerRowH2(const QString &html);
QString headerCellH2(const QString &html);
QString htmlTable(const QString &html);
QString htmlRow(const QString &html);
QString htmlCell(const QString &html);
// "<td><span class="label">" + escaped text + "</span></td>", and the same
// with the content class.
QString labelCell(const QString &text);
QString contentCell(const QString &text);

// A table holding one header row with the escaped title.
QString sectionHeaderTable(const QString &title, const QString &spanOpen, const QString &rowOpen);
QString sectionHeaderTableH1(const QString &title);
QString sectionHeaderTableH2(const QString &title);
// A title table followed by one row with the count in decimal digits.
QString headerWithCountTable(const QString &title, const QString &countLabel, qsizetype count);

// Label/value rows; all but labelCalculationRowAlways give the empty text for
// an empty value.
QString labelValueRow(const QString &label, const QString &value);
// The first string value of the XPath from the node, followed by a line break.
QString xpathValueRow(const XmlNode &node, const char *xpath, const QString &label);
QString labelHTMLRow(const QString &label, const QString &html);
QString labelCalculationRow(const QString &label, const QString &calculation);
QString labelCalculationRowAlways(const QString &label, const QString &calculation);
// The value sits in a cell of class "security", hidden until hovered. Such
// values are never logged.
QString labelPasswordRow(const QString &label, const QString &text);
// The "Target:" row of a step that targets a field.
QString targetFieldRow(const XmlNode &step);

// "<span class="normal"><br></span>" and "<span class="normal"><br><br></span>".
QString lineBreakSpan();
QString wideSpacer();

// Node and text functions.
QString nameOfNode(const XmlNode &node);
QString tableQualifiedFieldName(const XmlNode &fieldReference);
QStringList nameOfNodes(const XmlNodeList &nodes);
QStringList tableQualifiedFieldNames(const XmlNodeList &nodes);
// Plain Unicode order, no locale.
void sortTexts(QStringList &texts);
// Each "file:", "filemac:" ... entry after a ";" starts a new line.
QString formatPathList(const QString &text);

// A coordinate or other floating-point value as the shortest decimal text
// that reads back as the same number, always with a fractional part ("12.0",
// "105.5"). Never "nan" or "inf": a value that is not finite gives "0.0", and
// callers that can meet one check for it before.
QString decimalText(double value);

// A count in decimal digits.
inline QString countText(qsizetype count) { return QString::number(count); }

} // namespace vantrel::sidebar

namespace vantrel {

// The whole HTML document around a page fragment: doctype, the fixed style
// sheet and the body.
QString wrapInHTMLPage(const QString &fragment);

} // namespace vantrel
