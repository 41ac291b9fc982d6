/*
 * Turns one Sort element into a single plain-text line: the field, optionally qualified by its
 * table, then a direction marker, then SUMMARY and LANGUAGE parts only when they are present.
 */
#include "sidebar/sidebargenerator.h"

#include "model/querytypepresentation.h"
#include "model/xpathhelpers.h"

using namespace Qt::StringLiterals;

namespace vantrel {

// One plain-text line per sort field; the caller escapes it.
QString SidebarGenerator::sortListText(const XmlNode &sort, bool fieldNameOnly) const
{
    const QString fieldName = xpathFirstStringValue(sort, "./PrimaryField/Field/@name");
    const QString field
        = fieldNameOnly ? fieldName : xpathFirstStringValue(sort, "./PrimaryField/Field/@table") + u"::"_s + fieldName;
    const QString summary = xpathFirstStringValue(sort, "./SummaryField/Field/@name");
    const QString language = xpathFirstStringValue(sort, "./OverrideLanguage/@language");

    const QString type = attributeValue(sort, "type");
    QString direction;
    // Ascending and Descending become an arrow glyph padded with spaces, Custom names its value
    // list, and any other type is marked [UNKNOWN]. Each choice ends with a space, so the parts
    // that follow stay separated.
    if (type == u"Ascending"_s)
        direction = u' ' + arrowGlyph(DisplayArrows::UpRight) + u' ';
    else if (type == u"Descending"_s)
        direction = u' ' + arrowGlyph(DisplayArrows::DownRight) + u' ';
    else if (type == u"Custom"_s)
        direction = u" (list:"_s + xpathFirstStringValue(sort, "./ValueList/@name") + u") "_s;
    else
        direction = u"[UNKNOWN] "_s;

    QString line = field + direction;
    if (!summary.isEmpty())
        line += u"SUMMARY:"_s + summary + u' ';
    if (!language.isEmpty())
        line += u"LANGUAGE:"_s + language + u' ';
    return line;
}

} // namespace vantrel
