/*
 * Builds the HTML pieces of the sidebar detail pages: spans, cells, rows and small tables whose
 * class names match the style sheet that wrapInHTMLPage puts around a fragment. Larger helpers are
 * composed from smaller ones; a label/value row, for instance, is a label span plus a content
 * span. Label and content texts reach the page through escapeForHTML in htmlSpan. Most row helpers
 * return empty text for an empty value, so callers can concatenate them without checks. Helpers
 * for node names, text sorting, path lists and decimal text sit alongside.
 */
#include "sidebar/htmlblocks.h"

#include "model/elementlocations.h"
#include "model/htmlescape.h"
#include "model/textcompare.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

// open must be a span opening tag, since the closing </span> is added here.
QString htmlSpan(const QString &open, const QString &text) { return open + escapeForHTML(text) + u"</span>"_s; }

QString htmlSpanH1(const QString &text) { return htmlSpan(u"<span class=\"h1\">"_s, text); }

QString htmlSpanH2(const QString &text) { return htmlSpan(u"<span class=\"h2\">"_s, text); }

QString labelSpan(const QString &text) { return htmlSpan(u"<span class=\"label\">"_s, text); }

QString contentSpan(const QString &text) { return htmlSpan(u"<span class=\"content\">"_s, text); }

// open must open both a tr and a th, since the closing tags for both are added here.
QString headerRow(const QString &open, const QString &html) { return open + html + u"</th></tr>"_s; }

QString headerRowH1(const QString &html) { return headerRow(u"<tr><th class=\"h1\" colspan=\"99\">"_s, html); }

QString headerRowH2(const QString &html) { return headerRow(u"<tr><th class=\"h2\" colspan=\"99\">"_s, html); }

QString headerCellH2(const QString &html) { return u"<th class=\"h2\">"_s + html + u"</th>"_s; }

QString htmlTable(const QString &html) { return u"<table>"_s + html + u"</table>"_s; }

QString htmlRow(const QString &html) { return u"<tr>"_s + html + u"</tr>"_s; }

QString htmlCell(const QString &html) { return u"<td>"_s + html + u"</td>"_s; }

QString labelCell(const QString &text) { return htmlCell(labelSpan(text)); }

QString contentCell(const QString &text) { return htmlCell(contentSpan(text)); }

// The closing tags are fixed, so spanOpen must open a span and rowOpen must open a tr and a th.
// The title is escaped here.
QString sectionHeaderTable(const QString &title, const QString &spanOpen, const QString &rowOpen)
{
    return u"<table>"_s + rowOpen + spanOpen + escapeForHTML(title) + u"</span></th></tr></table>"_s;
}

QString sectionHeaderTableH1(const QString &title)
{
    return sectionHeaderTable(title, u"<span class=\"h1\">"_s, u"<tr><th class=\"h1\" colspan=\"99\">"_s);
}

QString sectionHeaderTableH2(const QString &title)
{
    return sectionHeaderTable(title, u"<span class=\"h2\">"_s, u"<tr><th class=\"h2\" colspan=\"99\">"_s);
}

// The count row is never skipped: QString::number gives at least one digit, so a count of 0 shows
// "0".
QString headerWithCountTable(const QString &title, const QString &countLabel, qsizetype count)
{
    return u"<table>"_s + headerRowH1(htmlSpanH1(title)) + labelValueRow(countLabel, countText(count)) + u"</table>"_s;
}

// An empty value drops the whole row, label included.
QString labelValueRow(const QString &label, const QString &value)
{
    if (value.isEmpty())
        return {};
    return u"<tr><td>"_s + labelSpan(label) + u"</td><td>"_s + contentSpan(value) + u"</td></tr>"_s;
}

QString xpathValueRow(const XmlNode &node, const char *xpath, const QString &label)
{
    const QString value = xpathFirstStringValue(node, xpath);
    // The emptiness test comes before the line break is appended. Once the break is added the
    // value is never empty, and labelValueRow would always emit the row.
    if (value.isEmpty())
        return {};
    return labelValueRow(label, value + u'\r');
}

// html goes inside the content span unescaped, unlike the value in labelValueRow.
QString labelHTMLRow(const QString &label, const QString &html)
{
    if (html.isEmpty())
        return {};
    return u"<tr><td>"_s + labelSpan(label) + u"</td><td><span class=\"content\">"_s + html + u"</span></td></tr>"_s;
}

QString labelCalculationRow(const QString &label, const QString &calculation)
{
    if (calculation.isEmpty())
        return {};
    return labelCalculationRowAlways(label, calculation);
}

// Emits the row even for an empty calculation.
QString labelCalculationRowAlways(const QString &label, const QString &calculation)
{
    return u"<tr><td>"_s + labelSpan(label) + u"</td><td>"_s + htmlSpanCalculation(calculation) + u"</td></tr>"_s;
}

// The text goes through htmlSpanCalculation as in a calculation row; only the cell class differs.
QString labelPasswordRow(const QString &label, const QString &text)
{
    if (text.isEmpty())
        return {};
    return u"<tr><td>"_s + labelSpan(label) + u"</td><td class=\"security\">"_s + htmlSpanCalculation(text)
        + u"</td></tr>"_s;
}

// Picks the target text in two steps. A missing Field child or empty field text gives "[CURRENT
// FIELD]", otherwise the field text is used. A non-empty table attribute then replaces either with
// table::name. A repetition attribute adds " [rep:n]" in every case, so table Invoices, name Total
// and repetition 2 give "Invoices::Total [rep:2]".
QString targetFieldRow(const XmlNode &step)
{
    const XmlNode field = xpathFirstNode(step, "./Field");
    const QString fieldText = field ? field.stringValue() : QString();
    QString suffix;
    if (field) {
        const QString repetition = attributeValue(field, "repetition");
        if (!repetition.isEmpty())
            suffix = u" [rep:"_s + repetition + u"]"_s;
    }
    QString target = fieldText.isEmpty() ? u"[CURRENT FIELD]"_s + suffix : fieldText + suffix;
    if (field) {
        const QString table = attributeValue(field, "table");
        if (!table.isEmpty())
            target = table + u"::"_s + attributeValue(field, "name") + suffix;
    }
    return labelCalculationRowAlways(u"Target:"_s, target);
}

QString lineBreakSpan() { return u"<span class=\"normal\"><br></span>"_s; }

QString wideSpacer() { return u"<span class=\"normal\"><br><br></span>"_s; }

QString nameOfNode(const XmlNode &node) { return xpathFirstStringValue(node, "./@name"); }

QString tableQualifiedFieldName(const XmlNode &fieldReference)
{
    return attributeValue(fieldReference, "table") + u"::"_s + attributeValue(fieldReference, "name");
}

QStringList nameOfNodes(const XmlNodeList &nodes)
{
    QStringList names;
    names.reserve(nodes.size());
    for (const XmlNode &node : nodes)
        names.append(nameOfNode(node));
    return names;
}

QStringList tableQualifiedFieldNames(const XmlNodeList &nodes)
{
    QStringList names;
    names.reserve(nodes.size());
    for (const XmlNode &node : nodes)
        names.append(tableQualifiedFieldName(node));
    return names;
}

// QString's operator< compares UTF-16 code units, so "Zeta" sorts before "alpha" and accented
// letters come after all ASCII ones.
void sortTexts(QStringList &texts)
{
    std::stable_sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) { return a < b; });
}

// Only a prefix that follows a semicolon is changed, and the semicolon itself becomes the line
// break, so the first entry stays as it is. "file:a;filewin:b" becomes "file:a\rfilewin:b".
// ";file:" does not match inside ";filemac:", because the colon must follow "file" directly.
QString formatPathList(const QString &text)
{
    static const char16_t *const prefixes[] = { u"file:", u"filemac:", u"filewin:", u"movie:", u"moviemac:",
        u"moviewin:", u"image:", u"imagemac:", u"imagewin:" };
    QString result = text;
    for (const char16_t *prefix : prefixes) {
        const QString bare = QString::fromUtf16(prefix);
        result.replace(u';' + bare, u'\r' + bare);
    }
    return result;
}

QString decimalText(double value)
{
    if (!std::isfinite(value))
        return u"0.0"_s;
    // Shortest round-trip digits in fixed notation. Whole numbers come back without a point (12.0
    // gives "12"), hence the ".0" appended below.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += u".0"_s;
    return text;
}

} // namespace vantrel::sidebar

namespace vantrel {

QString wrapInHTMLPage(const QString &fragment)
{
    // Built once, on the first call, and reused. The h1, h2, label, content, normal and security
    // classes here are the ones the helpers in this file write.
    static const QString head = u"<!DOCTYPE html><html><head><style>"
                                "body { border-style: solid; border-width: 5px; border-color: white; margin: 0; "
                                "padding: 0; }"
                                "table td tr th { border: 0px; padding: 2px; border-spacing: 0px; border-collapse: "
                                "collapse; }"
                                "table { min-width:100%; max-width:350px; width:100%; }"
                                "th { text-align: left; padding: 5px; }"
                                "th.h1 { background: black; }"
                                "th.h2 { background: lightgray; }"
                                "th.h3 { background: white; border-bottom: 1px solid #000 }"
                                "tr { vertical-align: text-top; }"
                                "td { word-break: keep-all; }"
                                "td { border-bottom: 1px solid #ccc; }"
                                "span.issue { font: bold 12px arial, sans-serif; background: red; color: black; }"
                                "span.h1 { font: bold 14px arial, sans-serif; background: black; color: white; }"
                                "span.h2 { font: bold 12px arial, sans-serif; background: lightgray; color: black;  }"
                                "span.h3 { font: bold 12px arial, sans-serif; color: black; text-decoration: "
                                "underline;  }"
                                "span.label { font: 12px arial, sans-serif; }"
                                "span.content { font: bold 12px arial, sans-serif; word-wrap:break-word; }"
                                "span.normal { font: 12px arial, sans-serif; word-wrap:break-word; }"
                                "span.calculation {  font-family: monospace; word-wrap:break-word; }"
                                "span.underline { font: 12px arial; text-decoration: underline; }"
                                "a { font: 12px arial, sans-serif; }"
                                ".security { text-decoration: none; color: transparent; }"
                                ".security:hover { color: black; }"
                                "</style></head><body>"_s;
    return head + fragment + u"</body></html>"_s;
}

} // namespace vantrel
