/*
 * Turns DDR attribute values into display texts for field types, storage types, predicate
 * operators and layout object types. Each is a chain of fixed comparisons that passes unknown
 * values through unchanged. externalDataSourceFileName is the one that reads the document: it
 * follows a table occurrence's FileReference to the external data sources catalog with absolute
 * XPath queries.
 */
#include "elementtypetexts.h"

#include "model/xpathhelpers.h"

namespace vantrel {

QString fieldTypeName(const QString &dataType, const QString &fieldType)
{
    if (fieldType == QLatin1String("Normal"))
        return dataType == QLatin1String("Binary") ? QStringLiteral("Container") : dataType;
    if (fieldType == QLatin1String("Calculated"))
        return QStringLiteral("Calculation");
    // Invalid marks an external (ESS) field. dataType Text gives "Text (ESS)", which
    // fieldTypeQueryType maps to a shadow kind.
    if (fieldType == QLatin1String("Invalid"))
        return dataType + QStringLiteral(" (ESS)");
    return fieldType;
}

QString fieldStorageTypeName(const QString &fieldType, const QString &shadowType)
{
    // Any fieldType other than Invalid is shown as it is, whatever shadowType holds.
    if (fieldType != QLatin1String("Invalid"))
        return fieldType;
    if (shadowType == QLatin1String("Shadow"))
        return QStringLiteral("ESS-Shadow");
    if (shadowType == QLatin1String("Supplemental"))
        return QStringLiteral("ESS-Supplemental");
    return QStringLiteral("ESS");
}

QString predicateOperatorText(const QString &op, bool mirrored)
{
    // Mirroring swaps only the order comparisons; equal, not equal and cartesian product read the
    // same from either side.
    if (op == QLatin1String("Equal"))
        return QStringLiteral("=");
    if (op == QLatin1String("NotEqual"))
        return QStringLiteral("\u2260");
    if (op == QLatin1String("LessThan"))
        return mirrored ? QStringLiteral(">") : QStringLiteral("<");
    if (op == QLatin1String("LessThanOrEqualTo"))
        return mirrored ? QStringLiteral("\u2265") : QStringLiteral("\u2264");
    if (op == QLatin1String("GreaterThan"))
        return mirrored ? QStringLiteral("<") : QStringLiteral(">");
    if (op == QLatin1String("GreaterThanOrEqualTo"))
        return mirrored ? QStringLiteral("\u2264") : QStringLiteral("\u2265");
    if (op == QLatin1String("CartesianProduct"))
        return QStringLiteral("\u00d7");
    return op;
}

QString layoutObjectTypeName(const QString &type, const QString &typeID)
{
    if (type == QLatin1String("GroupButton"))
        return QStringLiteral("Group/Button");
    if (type == QLatin1String("RRect"))
        return QStringLiteral("Round Rect");
    if (type == QLatin1String("TabControl"))
        return QStringLiteral("Tab Control");
    if (type == QLatin1String("TabPanel"))
        return QStringLiteral("Tab Panel");
    if (type == QLatin1String("SlideControl"))
        return QStringLiteral("Slide Control");
    if (type == QLatin1String("SlidePanel"))
        return QStringLiteral("Slide Panel");
    if (type == QLatin1String("PopoverButton"))
        return QStringLiteral("Popover Button");
    if (type == QLatin1String("ButtonBar"))
        return QStringLiteral("Button Bar");
    if (type == QLatin1String("ExternalObject")) {
        if (typeID == QLatin1String("WEBV"))
            return QStringLiteral("Web Viewer");
        if (typeID == QLatin1String("CHRT"))
            return QStringLiteral("Chart");
        return QStringLiteral("LAYOUT OBJECT UNKNOWN");
    }
    return type;
}

QString externalDataSourceFileName(const XmlNode &context, const QString &tableOccurrenceName)
{
    if (context.isNull())
        return {};
    // The absolute paths search the whole report that holds the context node, and only the first
    // match of each query is used.
    const QString occurrence = QStringLiteral("/FMPReport/File/RelationshipGraph/TableList/Table[@name=")
        + xpathLiteral(tableOccurrenceName) + QStringLiteral("]/FileReference");
    const QString id = xpathFirstStringValue(context, occurrence + QStringLiteral("/@id"));
    const QString link = xpathFirstStringValue(
        context, QStringLiteral("/FMPReport/File/ExternalDataSourcesCatalog/FileReference[@id=") + xpathLiteral(id)
            + QStringLiteral("]/@link"));
    // The linked XML name becomes the database file name: "Sales_fmp12.xml" gives "Sales.fmp12".
    if (!link.isEmpty())
        return QString(link).replace(QStringLiteral("_fmp12.xml"), QStringLiteral(".fmp12"));
    // With no id the occurrence is local or not found, so the result is empty. An id without a
    // link means the referenced file is not in the DDR.
    if (id.isEmpty())
        return {};
    return QStringLiteral("[FILE MISSING FROM DDR - External Data Source: ")
        + xpathFirstStringValue(context, occurrence + QStringLiteral("/@name")) + QLatin1Char(']');
}

} // namespace vantrel
