/*
 * Builds the detail-table values for layout objects. Each object starts from a shared template of
 * empty keys. It then gets the values for its kind (field, portal, text, or a container counting
 * its child objects), the values every object has (styles, flags, triggers) and the function-flag
 * data, merged in that order. Path values come from the relationship crawler, which walks from the
 * layout's table occurrence to the one the object shows; its step counts decide the Quick Find
 * colour. populateLayoutObjectDetailData fills a whole item list in parallel slices.
 */
#include "detail/detaildatagenerator.h"

#include "detail/detailsupport.h"
#include "graph/relationshipcrawler.h"
#include "graph/tableoccurrenceindex.h"
#include "model/elementkinds.h"
#include "model/nametexts.h"
#include "model/textcompare.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace vantrel {

namespace {

using detail::countText;
using detail::flagText;

// The keys every layout object starts with, all empty.
constexpr const char *kTemplateKeys[] = {
    "LAYOUTOBJECT_LayoutName",        "LAYOUTOBJECT_TableOccurrence",
    "LAYOUTOBJECT_FieldName",         "LAYOUTOBJECT_BaseTable",
    "LAYOUTOBJECT_UnstoredFlag",      "LAYOUTOBJECT_RelationalSteps",
    "LAYOUTOBJECT_PredicateSteps",    "LAYOUTOBJECT_SortSteps",
    "LAYOUTOBJECT_PortalSort",        "LAYOUTOBJECT_PortalFilter",
    "LAYOUTOBJECT_LocalCSS",          "LAYOUTOBJECT_ConditionalFormattingCount",
    "LAYOUTOBJECT_ConditionalFormattingFlag", "LAYOUTOBJECT_HideConditionFlag",
    "LAYOUTOBJECT_TooltipFlag",       "LAYOUTOBJECT_NonPrintingFlag",
    "LAYOUTOBJECT_ScriptTriggers",    "LAYOUTOBJECT_ObjectName",
    "LAYOUTOBJECT_EnterableBrowse",   "LAYOUTOBJECT_EnterableFind",
    "LAYOUTOBJECT_QuickFind",         "LAYOUTOBJECT_DisplayType",
    "LAYOUTOBJECT_Keyboard",          "LAYOUTOBJECT_ValueList",
    "LAYOUTOBJECT_Style",             "LAYOUTOBJECT_TOChain",
};

// Made once and shared: every object starts from a copy of it.
const DetailData &emptyLayoutObjectDetailData()
{
    // A function-local static is initialised once even when several slices reach it at the same
    // time, so concurrent callers all see the finished template.
    static const DetailData data = [] {
        DetailData keys;
        for (const char *key : kTemplateKeys)
            keys.insert(QString::fromLatin1(key), QString());
        return keys;
    }();
    return data;
}

QString displayTypeName(const QString &value)
{
    static const char *const names[] = {"Edit Box",         "Drop-down List",     "Pop-up Menu",
                                        "Checkbox Set",     "Radio Button Set",   "UNDEFINED",
                                        "Drop-down Calendar", "Concealed Edit Box"};
    // Exact texts only: "07" or " 1" match no row.
    for (int i = 0; i < int(std::size(names)); ++i) {
        // Matches the text of the row index: "6" gives "Drop-down Calendar". Row 5 is itself named
        // "UNDEFINED", the same text as no match.
        if (value == QString::number(i))
            return QString::fromLatin1(names[i]);
    }
    return QStringLiteral("UNDEFINED");
}

QString keyboardTypeName(const QString &value)
{
    static const char *const names[] = {"System Default", "Default for Data Type", "ASCII",
                                        "URL",            "Email",                 "Numeric 10-Key",
                                        "Numeric Keypad", "Number and Punctuation", "Phone"};
    // Same exact-text lookup as displayTypeName, over nine rows: "4" gives "Email", and "9" or the
    // empty text gives "UNDEFINED".
    for (int i = 0; i < int(std::size(names)); ++i) {
        if (value == QString::number(i))
            return QString::fromLatin1(names[i]);
    }
    return QStringLiteral("UNDEFINED");
}

// "True" for an unstored calculation, "False" for a stored one, empty when
// there is no field element or it says neither.
QString unstoredFlag(const XmlNode &fieldElement)
{
    if (fieldElement.isNull())
        return {};
    return invertedBooleanText(xpathFirstStringValue(fieldElement, "./Storage/@storeCalculationResults"));
}

QString quickFindColour(const QString &unstored, const RelationshipPathResult &path)
{
    // An unstored field ranks Red whatever the path. Otherwise a path with a nonzero stepDepth
    // ranks Yellow and one with none ranks Green.
    if (unstored == u"True")
        return QStringLiteral("Red");
    return path.stepDepth != 0 ? QStringLiteral("Yellow") : QStringLiteral("Green");
}

// Ranks the colours so the worst of several can be kept: Red is 2, Yellow is 1, and anything else,
// including Green and the empty text, is 0.
int colourSeverity(const QString &colour)
{
    if (colour == u"Red")
        return 2;
    return colour == u"Yellow" ? 1 : 0;
}

QString chainText(const QStringList &names)
{
    // Occurrence names with repeats removed, joined with carriage returns so each sits on its own
    // line.
    return removingDuplicates(names).join(u'\r');
}

void insertPathSteps(DetailData &data, const RelationshipPathResult &path)
{
    // Counts are written as numbers even when zero, so a path with no steps shows "0", not an
    // empty cell.
    data.insert(QStringLiteral("LAYOUTOBJECT_RelationalSteps"), QString::number(path.stepDepth));
    data.insert(QStringLiteral("LAYOUTOBJECT_PredicateSteps"), QString::number(path.predicateDepth));
    data.insert(QStringLiteral("LAYOUTOBJECT_SortSteps"), QString::number(path.sortCount));
}

DetailData layoutObjectCommonDetailData(const XmlNode &object)
{
    DetailData data;
    data.insert(QStringLiteral("LAYOUTOBJECT_LayoutName"), xpathFirstStringValue(object, "./ancestor::Layout/@name"));

    QStringList cssParts;
    // Local CSS of the object itself and of its direct child elements, one block per line.
    for (const XmlNode &css : xpathNodes(object, "./Styles/LocalCSS | ./*/Styles/LocalCSS"))
        cssParts.append(css.stringValue());
    const QString css = cssParts.join(u'\r');
    // Each semicolon counts as one declaration: "color:red;margin:0;" gives 2. The count key stays
    // empty when there are none.
    const qsizetype declarations = css.count(u';');
    data.insert(QStringLiteral("LAYOUTOBJECT_LocalCSS"), flagText(!css.isEmpty()));
    data.insert(QStringLiteral("LAYOUTOBJECT_LocalCSSCount"), declarations ? countText(declarations) : QString());

    // Only the first custom style name is used, with its line breaks and surrounding blanks
    // removed; an object without one shows "Default".
    const QString style = xpathFirstStringValue(object, "./Styles/CustomStyles/Name | ./*/Styles/CustomStyles/Name");
    data.insert(QStringLiteral("LAYOUTOBJECT_Style"),
                style.isEmpty() ? QStringLiteral("Default") : nametexts::trimmedSpaces(stripLineBreaks(style)));

    const qsizetype conditions = xpathNodes(object, "./ConditionalFormatting/Item").size();
    data.insert(QStringLiteral("LAYOUTOBJECT_ConditionalFormattingCount"), conditions ? countText(conditions) : QString());
    data.insert(QStringLiteral("LAYOUTOBJECT_ObjectName"), xpathFirstStringValue(object, "./@name"));

    // These four keys are set here only when the flags attribute reads as an integer. Flags 5 has
    // bits 0x1 and 0x4, so conditional formatting and hide condition get the true flag text, while
    // tooltip and non-printing get the false one.
    if (const auto flags = parseStrictInteger(xpathFirstStringValue(object, "./@flags"))) {
        data.insert(QStringLiteral("LAYOUTOBJECT_ConditionalFormattingFlag"), flagText(*flags & 0x1));
        data.insert(QStringLiteral("LAYOUTOBJECT_HideConditionFlag"), flagText(*flags & 0x4));
        data.insert(QStringLiteral("LAYOUTOBJECT_TooltipFlag"), flagText(*flags & 0x4000));
        data.insert(QStringLiteral("LAYOUTOBJECT_NonPrintingFlag"), flagText(*flags & 0x200));
    }

    QStringList events;
    for (const XmlNode &trigger : xpathNodes(object, "./ScriptTriggers/Trigger"))
        events.append(attributeValue(trigger, "event"));
    data.insert(QStringLiteral("LAYOUTOBJECT_ScriptTriggers"), events.join(QStringLiteral(", ")));

    // The field flags are inverted: a clear bit means enterable. With 0x4 set, EnterableBrowse is
    // false; flags 0 make both enterable flags true.
    if (const auto fieldFlags = parseStrictInteger(xpathFirstStringValue(object, "./FieldObj/@flags"))) {
        data.insert(QStringLiteral("LAYOUTOBJECT_EnterableBrowse"), flagText(!(*fieldFlags & 0x4)));
        data.insert(QStringLiteral("LAYOUTOBJECT_EnterableFind"), flagText(!(*fieldFlags & 0x10)));
    }
    return data;
}

} // namespace

// A whole file's objects run to tens of thousands: they are filled in slices
// side by side, each task writing only the items of its own slice (the
// crawler and the lookups only read, the crawler's cache has its own lock).
void DetailDataGenerator::populateLayoutObjectDetailData(const BrowserItemList &items) const
{
    constexpr qsizetype kSliceSize = 128;
    const auto fill = [&](const BrowserItemPtr &item) {
        // Whatever the item held before is replaced by the template.
        item->setDetailData(emptyLayoutObjectDetailData());
        // An item without a node keeps just the template.
        if (item->xmlNode.isNull())
            return;
        // Built on a copy of the template and stored back once, so the item holds either the
        // template or the finished data.
        DetailData data = item->detailData;
        // Merged into the template copy in this order: kind values, common values, then function
        // flags.
        mergeDictionary(data, layoutObjectDetailData(item->xmlNode));
        mergeDictionary(data, layoutObjectCommonDetailData(item->xmlNode));
        mergeDictionary(data, functionFlagDetailData(item->xmlNode));
        item->detailData = std::move(data);
    };
    // The slice count rounds up, so 300 items give 3 slices: 0–127, 128–255 and 256–299.
    const qsizetype slices = (items.size() + kSliceSize - 1) / kSliceSize;
    Dispatch::concurrentForEach(size_t(slices), [&](size_t slice) {
        // The last slice stops at the list's end instead of running a full 128 items.
        const qsizetype end = std::min(items.size(), (qsizetype(slice) + 1) * kSliceSize);
        for (qsizetype i = qsizetype(slice) * kSliceSize; i < end; ++i)
            fill(items.at(i));
    });
}

DetailData DetailDataGenerator::layoutObjectDetailData(const XmlNode &object) const
{
    // The crawler's file list is handed over by filesChanged(), never here:
    // crawls may run in parallel.
    const QString fileName = xpathFirstStringValue(object, "/FMPReport/File/@name");
    // The layout's own table occurrence is the start of every crawl for this object.
    const QString layoutOccurrence = xpathFirstStringValue(object, "./ancestor::Layout/Table/@name");
    auto pathTo = [&](const QString &tableOccurrence) {
        return m_relationshipCrawler->crawl(fileName, layoutOccurrence, tableOccurrence);
    };

    // Base tables and fields are looked up by name in the object's own report.
    const TableOccurrenceLookup occurrences(m_files.xmlFileDataArray(), object);
    auto baseTableOf = [&](const QString &tableOccurrence) { return occurrences.baseTable(tableOccurrence); };
    auto fieldElementOf = [&](const QString &baseTable, const QString &fieldName) {
        return occurrences.fieldElement(baseTable, fieldName);
    };

    DetailData data;
    // The object's type attribute picks the branch. Kinds with no case add nothing here and keep
    // only the template, common and function-flag values.
    switch (layoutObjectQueryType(attributeValue(object, "type"))) {
    case XMLQueryType::layoutObjectField: {
        const QString occurrence = xpathFirstStringValue(object, "./FieldObj/DDRInfo/Field/@table");
        const QString baseTable = baseTableOf(occurrence);
        const QString fieldName = xpathFirstStringValue(object, "./FieldObj/DDRInfo/Field/@name");
        // The field is found through the base table of its occurrence. When that lookup yields a
        // null element, unstoredFlag returns empty, and the Quick Find colour can then only be
        // Yellow or Green.
        const QString unstored = unstoredFlag(fieldElementOf(baseTable, fieldName));
        const RelationshipPathResult path = pathTo(occurrence);
        data.insert(QStringLiteral("LAYOUTOBJECT_TableOccurrence"), occurrence);
        data.insert(QStringLiteral("LAYOUTOBJECT_FieldName"), fieldName);
        data.insert(QStringLiteral("LAYOUTOBJECT_BaseTable"), baseTable);
        data.insert(QStringLiteral("LAYOUTOBJECT_UnstoredFlag"), unstored);
        insertPathSteps(data, path);
        data.insert(QStringLiteral("LAYOUTOBJECT_TOChain"), chainText(path.toNames));
        // Field objects store Quick Find as "1"; text objects as "True".
        data.insert(QStringLiteral("LAYOUTOBJECT_QuickFind"),
                    xpathFirstStringValue(object, "./FieldObj/@quickFind") == u"1" ? quickFindColour(unstored, path)
                                                                                   : QString());
        // Display and keyboard types arrive as index texts and are shown by name, e.g. displayType
        // "1" gives "Drop-down List".
        data.insert(QStringLiteral("LAYOUTOBJECT_DisplayType"),
                    displayTypeName(xpathFirstStringValue(object, "./FieldObj/@displayType")));
        data.insert(QStringLiteral("LAYOUTOBJECT_Keyboard"),
                    keyboardTypeName(xpathFirstStringValue(object, "./FieldObj/@keyboardType")));
        data.insert(QStringLiteral("LAYOUTOBJECT_ValueList"), xpathFirstStringValue(object, "./FieldObj/DDRInfo/ValueList/@name"));
        break;
    }
    case XMLQueryType::layoutObjectPortal: {
        // The stored text may carry blanks and line breaks around the name:
        // shown as written, looked up bare.
        const QString written = xpathFirstStringValue(object, "./PortalObj/TableAliasKey");
        const QString occurrence = nametexts::trimmedSpaces(stripLineBreaks(written));
        const RelationshipPathResult path = pathTo(occurrence);
        data.insert(QStringLiteral("LAYOUTOBJECT_TableOccurrence"), written);
        data.insert(QStringLiteral("LAYOUTOBJECT_BaseTable"), baseTableOf(occurrence));
        insertPathSteps(data, path);
        // Sort and filter only record whether the portal has a SortList or FilterCalc element at
        // all, not what those elements hold.
        data.insert(QStringLiteral("LAYOUTOBJECT_PortalSort"), flagText(!xpathFirstNode(object, "./PortalObj/SortList").isNull()));
        data.insert(QStringLiteral("LAYOUTOBJECT_PortalFilter"),
                    flagText(!xpathFirstNode(object, "./PortalObj/FilterCalc").isNull()));
        data.insert(QStringLiteral("LAYOUTOBJECT_ElementCount"), xpathFirstStringValue(object, "./PortalObj/@numOfRows"));
        data.insert(QStringLiteral("LAYOUTOBJECT_TOChain"), chainText(path.toNames));
        break;
    }
    case XMLQueryType::layoutObjectText: {
        // A text object whose field list is not marked for Quick Find clears both keys and does no
        // crawl.
        if (xpathFirstStringValue(object, "./TextObj/FieldList/@quickFind") != u"True") {
            data.insert(QStringLiteral("LAYOUTOBJECT_QuickFind"), QString());
            data.insert(QStringLiteral("LAYOUTOBJECT_TOChain"), QString());
            break;
        }
        // Starts at Green and is only ever raised. Fields ranking Green, Yellow and Green give
        // Yellow, one Red field gives Red, and an empty field list leaves Green.
        QString colour = QStringLiteral("Green");
        QStringList names;
        for (const XmlNode &field : xpathNodes(object, "./TextObj/FieldList/Field")) {
            const QString occurrence = xpathFirstStringValue(field, "./@table");
            const QString baseTable = baseTableOf(occurrence);
            const QString unstored = unstoredFlag(fieldElementOf(baseTable, xpathFirstStringValue(field, "./@name")));
            const RelationshipPathResult path = pathTo(occurrence);
            // Each field's occurrence chain is appended, so names shared by several fields appear
            // once after chainText removes repeats.
            names.append(path.toNames);
            const QString fieldColour = quickFindColour(unstored, path);
            if (colourSeverity(fieldColour) > colourSeverity(colour))
                colour = fieldColour;
        }
        data.insert(QStringLiteral("LAYOUTOBJECT_QuickFind"), colour);
        data.insert(QStringLiteral("LAYOUTOBJECT_TOChain"), chainText(names));
        break;
    }
    case XMLQueryType::layoutObjectGroupButton:
        // Container kinds count only their direct child objects, not objects nested further down.
        data.insert(QStringLiteral("LAYOUTOBJECT_ElementCount"), countText(xpathNodes(object, "./GroupButtonObj/Object").size()));
        break;
    case XMLQueryType::layoutObjectTabControl:
        data.insert(QStringLiteral("LAYOUTOBJECT_ElementCount"), countText(xpathNodes(object, "./TabControlObj/Object").size()));
        break;
    case XMLQueryType::layoutObjectSlideControl:
        data.insert(QStringLiteral("LAYOUTOBJECT_ElementCount"),
                    countText(xpathNodes(object, "./SlideControlObj/Object").size()));
        break;
    case XMLQueryType::layoutObjectButtonBar:
        data.insert(QStringLiteral("LAYOUTOBJECT_ElementCount"), countText(xpathNodes(object, "./ButtonBarObj/Object").size()));
        break;
    default:
        break;
    }
    return data;
}

} // namespace vantrel
