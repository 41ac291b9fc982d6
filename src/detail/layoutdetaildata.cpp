/*
 * Derives the detail-table values for layouts, layout folders and themes from their DDR elements.
 * Layouts and folders share one key set, so both fill the same columns. Layout data starts from
 * the function-flag data and adds values read by XPath. Theme data takes the theme-style index
 * from the query controller, which themeStyleObjectCounts narrows to one file and theme by key
 * prefix. It also counts the catalog layouts that name the theme's id.
 */
#include "detail/layoutdetaildata.h"

#include "detail/detaildatagenerator.h"
#include "detail/detailsupport.h"
#include "model/descendantelements.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "query/querycontroller.h"

namespace vantrel {

namespace detail {

// Reads the text one hexadecimal digit at a time, shifting the total four bits left for each
// digit: "1A" gives 1, then 0x10 | 0xA = 26.
std::optional<quint64> parseThemeId(const QString &id)
{
    // An empty id has no digits, so it reads as none rather than zero.
    if (id.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        int digit;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else
            return std::nullopt;
        // Once the total exceeds the maximum shifted right by four, one more shift would drop high
        // bits, so the id does not fit. Leading zeros never trip this check, so a 17-digit id that
        // starts with 0 still reads.
        if (value > (~quint64(0) >> 4))
            return std::nullopt;
        value = (value << 4) | quint64(digit);
    }
    return value;
}

std::pair<qsizetype, qsizetype> themeStyleObjectCounts(const QMap<QString, XmlNodeList> &themeStyleIndex,
                                                       const QString &fileName, const QString &themeId)
{
    // The prefix ends in "//", so the themes 1 and 11 never share a count.
    const QString prefix = fileName + QStringLiteral("//") + themeId + QStringLiteral("//");
    const QString defaultKey = prefix + kDefaultThemeStyleMarker;
    qsizetype defaultCount = 0;
    qsizetype customCount = 0;
    // QMap keeps its keys sorted, so every key with the prefix lies in one run that starts at
    // lowerBound. The loop stops at the first key past that run.
    for (auto it = themeStyleIndex.lowerBound(prefix); it != themeStyleIndex.cend() && it.key().startsWith(prefix);
         ++it) {
        // Each key's node list holds the objects filed under it, so the counts add list sizes, not
        // keys.
        if (it.key() == defaultKey)
            defaultCount += it->size();
        else
            customCount += it->size();
    }
    return {defaultCount, customCount};
}

} // namespace detail

namespace {

using detail::countText;

// The enclosing folders, outermost first, joined with "/".
QString layoutPath(const XmlNode &node)
{
    // Ancestor groups come back in document order. A layout in group "B" inside group "A" gives
    // "A/B", and one outside any group gives the empty text.
    return firstStringValues(xpathNodes(node, "./ancestor::Group"), "./@name").join(u'/');
}

} // namespace

DetailData DetailDataGenerator::layoutDetailData(const XmlNode &layout) const
{
    // Starts from the function-flag data, so a layout carries those keys too, then adds the
    // layout's own values.
    DetailData data = functionFlagDetailData(layout);
    QString customMenuSet = xpathFirstStringValue(layout, "./CustomMenuSet/@name");
    // A layout that names no custom menu set shows the standard-menus placeholder instead of an
    // empty cell.
    if (customMenuSet.isEmpty())
        customMenuSet = QStringLiteral("[Standard FileMaker Menus]");

    data.insert(QStringLiteral("COMMON_FMPID"), attributeValue(layout, "id"));
    // Objects inside groups and other objects count; button parameters do not.
    data.insert(QStringLiteral("LAYOUT_ObjectCount"),
                countText(elementsBelowNotIn(layout, "Object", "ParameterValues").size()));
    // Trigger event names in document order, joined with a comma and a blank.
    data.insert(QStringLiteral("LAYOUT_ScriptTriggers"),
                firstStringValues(xpathNodes(layout, "./ScriptTriggers/Trigger"), "./@event")
                    .join(QStringLiteral(", ")));
    data.insert(QStringLiteral("LAYOUT_Theme"), xpathFirstStringValue(layout, "./Theme/@name"));
    // Only the layout's local theme styles count here; themeDetailData counts the theme's own
    // styles.
    data.insert(QStringLiteral("LAYOUT_CustomStyleCount"),
                countText(xpathNodes(layout, "./LocalTheme/CustomStyles/Style").size()));
    data.insert(QStringLiteral("LAYOUT_CustomMenuSet"), customMenuSet);
    data.insert(QStringLiteral("LAYOUT_BaseTO"), xpathFirstStringValue(layout, "./Table/@name"));
    data.insert(QStringLiteral("LAYOUT_Width"), attributeValue(layout, "width"));
    data.insert(QStringLiteral("LAYOUT_Quickfind"), attributeValue(layout, "quickFind"));
    data.insert(QStringLiteral("LAYOUT_IncludeInMenu"), attributeValue(layout, "includeInMenu"));
    data.insert(QStringLiteral("LAYOUT_Indicator"), xpathFirstStringValue(layout, "./Options/@showRecordIndicator"));
    data.insert(QStringLiteral("LAYOUT_FieldFramesCurrent"),
                xpathFirstStringValue(layout, "./Options/@showFieldFramesCurrentRecord"));
    data.insert(QStringLiteral("LAYOUT_FieldFrames"), xpathFirstStringValue(layout, "./Options/@showFieldFrames"));
    data.insert(QStringLiteral("LAYOUT_SaveRecord"), xpathFirstStringValue(layout, "./Options/@saveRecord"));
    data.insert(QStringLiteral("LAYOUT_Path"), layoutPath(layout));
    return data;
}

DetailData DetailDataGenerator::layoutGroupDetailData(const XmlNode &group) const
{
    // A folder carries every key of a layout, most of them empty, so the
    // table shows the same columns for folders and layouts.
    DetailData data;
    // Empty values for every layout key and the script keys; the three values a folder has are set
    // after the loop.
    for (const char *key :
         {"LAYOUT_ObjectCount", "LAYOUT_ScriptTriggers", "LAYOUT_Theme", "LAYOUT_CustomStyleCount",
          "LAYOUT_CustomMenuSet", "LAYOUT_BaseTO", "LAYOUT_Width", "LAYOUT_Quickfind", "LAYOUT_Indicator",
          "LAYOUT_FieldFramesCurrent", "LAYOUT_FieldFrames", "LAYOUT_SaveRecord", "SCRIPT_TakesParameters",
          "SCRIPT_TakesResults", "SCRIPT_ExecuteSQL", "SCRIPT_Evaluate", "SCRIPT_UserDefined1", "SCRIPT_UserDefined2"})
        data.insert(QString::fromLatin1(key), QString());
    data.insert(QStringLiteral("COMMON_FMPID"), attributeValue(group, "id"));
    data.insert(QStringLiteral("LAYOUT_IncludeInMenu"), attributeValue(group, "includeInMenu"));
    data.insert(QStringLiteral("LAYOUT_Path"), layoutPath(group));
    return data;
}

DetailData DetailDataGenerator::themeDetailData(const XmlNode &theme) const
{
    const QString id = xpathFirstStringValue(theme, "./@id");
    // The file name comes from the report root, so it names the file that holds this theme; the
    // index keys use it as their first part.
    const QString fileName = xpathFirstStringValue(theme, "/FMPReport/File/@name");

    // Without a controller there is no style index: nothing counts as used.
    const QMap<QString, XmlNodeList> index = myQueryController
        ? myQueryController->references().buildUniversalIndexForThemeStyles()
        : QMap<QString, XmlNodeList>();
    const auto [defaultCount, customCount] = detail::themeStyleObjectCounts(index, fileName, id);

    // "/FMPReport/File/LayoutCatalog/Layout/Theme[@id=I] | .../LayoutCatalog//Group/Layout/Theme[@id=I]"
    qsizetype layoutsUsingTheme = 0;
    // A layout Theme element without an id attribute is never counted, even when this theme's id
    // is empty.
    for (const XmlNode &layoutTheme : childrenNamed(catalogLayouts(theme), "Theme")) {
        const XmlNode themeId = xpathFirstNode(layoutTheme, "./@id");
        if (themeId && themeId.stringValue() == id)
            ++layoutsUsingTheme;
    }
    const std::optional<quint64> numericId = detail::parseThemeId(id);

    DetailData data;
    // The decimal form of the hexadecimal id, e.g. "1A" gives "26". An id that does not read
    // leaves this empty, while the hexadecimal key keeps the text as written.
    data.insert(QStringLiteral("COMMON_FMPID"), numericId ? QString::number(*numericId) : QString());
    data.insert(QStringLiteral("COMMON_FMPID_HEXADECIMAL"), id);
    data.insert(QStringLiteral("THEME_CustomStyleCount"), countText(xpathNodes(theme, "./CustomStyles/Style").size()));
    data.insert(QStringLiteral("THEME_LayoutCount"), countText(layoutsUsingTheme));
    data.insert(QStringLiteral("THEME_DefaultStyleObjectCount"), countText(defaultCount));
    data.insert(QStringLiteral("THEME_CustomStyleObjectCount"), countText(customCount));
    data.insert(QStringLiteral("THEME_Locale"), attributeValue(theme, "locale"));
    data.insert(QStringLiteral("THEME_Group"), attributeValue(theme, "group"));
    data.insert(QStringLiteral("THEME_Version"), attributeValue(theme, "version"));
    data.insert(QStringLiteral("THEME_InternalName"), attributeValue(theme, "internalName"));
    return data;
}

} // namespace vantrel
