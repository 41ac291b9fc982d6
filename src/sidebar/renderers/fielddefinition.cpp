/*
 * Builds the field definition HTML, SidebarGenerator::fieldDefinitionHTML, that the field page
 * shows below its title. It reads each value by XPath from the Field node. It then assembles a
 * summary table followed by sections chosen by field type: calculation when a formula is stored,
 * auto-enter and validation for data-entry fields, storage for all but summary fields, summary
 * info for summary fields and furigana when flagged. The span and row helpers return empty text
 * for missing or off values, so an absent option leaves no stray label. A flag counts as on only
 * when it is exactly "True".
 */
#include "sidebar/sidebargenerator.h"

#include "model/elementtypetexts.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

using namespace Qt::StringLiterals;

namespace vantrel {

using namespace sidebar;

namespace {

// This text replaces an empty @table context on the calculation lines, so a formula's missing
// context shows up as an error.
const QString kMissingContext = u"ERROR: Missing Context Table Occurrence"_s;

// Only the exact text "True" counts as on; "true", "Yes" and an empty value are all off.
bool isOn(const QString &flag) { return flag == u"True"; }

QString value(const XmlNode &field, const char *xpath) { return xpathFirstStringValue(field, xpath); }

// A thin rule between sections: an h3 header cell holding one no-break space.
QString spacerTable()
{
    return u"<table><tr><th class=\"h3\" colspan=\"99\"><span class=\"normal\">\u00A0</span></th></tr></table>"_s;
}

// Produces a full-width row holding only the label, and nothing at all when the flag is off.
QString xpathFlagRow(const XmlNode &field, const char *xpath, const QString &label)
{
    if (!isOn(value(field, xpath)))
        return {};
    return u"<tr><td colspan=\"2\">"_s + contentSpan(label) + u"</td></tr>"_s;
}

// Empty text drops the label as well. Otherwise the value is followed by a carriage return, so
// consecutive spans each end their own line.
QString labelValueSpans(const QString &text, const QString &label)
{
    if (text.isEmpty())
        return {};
    return htmlSpanNormal(label) + contentSpan(text + u'\r');
}

QString xpathValueSpans(const XmlNode &field, const char *xpath, const QString &label)
{
    return labelValueSpans(value(field, xpath), label);
}

// Shows the label itself as content when the flag is on, for example "Not Empty", and nothing when
// the flag is off or missing.
QString flagTextSpan(const QString &flag, const QString &label) { return isOn(flag) ? contentSpan(label) : QString(); }

QString xpathFlagSpan(const XmlNode &field, const char *xpath, const QString &label)
{
    return flagTextSpan(value(field, xpath), label);
}

// "True" when the stored flag is exactly "False", "False" when it is "True",
// otherwise empty: a line that shows only for an explicit "False".
QString invertedFlag(const QString &flag) { return invertedBooleanText(flag); }

QString contextOrError(const QString &table) { return table.isEmpty() ? kMissingContext : table; }

// Every section opens with line breaks placed before and after its h2 header.
QString sectionOpening(const QString &title) { return lineBreakSpan() + sectionHeaderTableH2(title) + lineBreakSpan(); }

QString serialNumberSpans(const XmlNode &field)
{
    // Without a generate value, no serial spans appear at all, even if a next value or an
    // increment is stored.
    if (value(field, "./AutoEnter/Serial/@generate").isEmpty())
        return {};
    return xpathValueSpans(field, "./AutoEnter/Serial/@generate", u"Serial:\tGenerate:\t"_s)
        + xpathValueSpans(field, "./AutoEnter/Serial/@nextValue", u"\t\tNext Value:\t"_s)
        + xpathValueSpans(field, "./AutoEnter/Serial/@increment", u"\t\tIncrement:\t"_s);
}

QString lookupSpans(const XmlNode &field)
{
    if (xpathNodes(field, "./AutoEnter/Lookup").isEmpty())
        return {};
    // The lookup block shows whenever a Lookup element exists, and it is marked (DISABLED) when
    // the lookup flag is not "True".
    const bool lookupOn = isOn(value(field, "./AutoEnter/@lookup"));
    QString html = u"<span class=\"underline\">   LOOKUP:   </span>"_s;
    if (!lookupOn)
        html += contentSpan(u" (DISABLED)"_s);
    html += lineBreakSpan();
    html += xpathValueSpans(field, "./AutoEnter/Lookup/Table/@name", u"\tStarting With:\t"_s);
    // When the lookup is on and the source field id is "0", both source rows show the
    // broken-reference marker instead of the stored table and name. A disabled lookup shows the
    // stored values as they are.
    if (lookupOn && value(field, "./AutoEnter/Lookup/Field/@id") == u"0") {
        const QString broken = u"[FIELD REFERENCE BROKEN]"_s;
        html += labelValueSpans(broken, u"\tLookup From:\t"_s) + labelValueSpans(broken, u"\tCopy Value From:\t"_s);
    } else {
        html += xpathValueSpans(field, "./AutoEnter/Lookup/Field/@table", u"\tLookup From:\t"_s)
            + xpathValueSpans(field, "./AutoEnter/Lookup/Field/@name", u"\tCopy Value From:\t"_s);
    }
    html += xpathValueSpans(field, "./AutoEnter/Lookup/CopyEmptyContent/@value", u"\tCopy If Empty?:\t"_s)
        + xpathValueSpans(field, "./AutoEnter/Lookup/NoMatchCopyOption/@value", u"\tNo Match Copy Option:\t"_s)
        + xpathValueSpans(field, "./AutoEnter/Lookup/CopyConstantValue", u"\t\tUse Constant:\t"_s);
    return html;
}

QString calculationSection(const XmlNode &field)
{
    const QString calculation = value(field, "./Calculation");
    if (calculation.isEmpty())
        return {};
    // The context falls back to the error text, so a formula without @table reads "Base Table
    // Occurrence:" followed by the missing-context message.
    return sectionOpening(u"Calculation"_s)
        + labelValueSpans(contextOrError(value(field, "./Calculation/@table")), u"Base Table Occurrence:\t"_s)
        + htmlSpanNormal(u"Calculation Definition:\r"_s) + htmlSpanCalculation(calculation + u'\r') + lineBreakSpan()
        + xpathValueSpans(field, "./AutoEnter/@alwaysEvaluate", u"Always Evaluate:\t"_s) + spacerTable();
}

QString autoEnterSection(const XmlNode &field)
{
    // For data-entry fields this header is always written, even when no auto-enter option is set.
    QString html = sectionOpening(u"Auto-Enter"_s);
    html += xpathValueSpans(field, "./AutoEnter/@value", u"Auto-Enter Type:\t"_s);
    html += serialNumberSpans(field);

    // The constant and the calculation each get a (DISABLED) marker when their own enabling flag
    // is not "True", so a value that is stored but switched off stays visible.
    const QString constant = value(field, "./AutoEnter/ConstantData");
    if (!constant.isEmpty()) {
        html += htmlSpanNormal(u"Auto-Entry Constant"_s);
        if (!isOn(value(field, "./AutoEnter/@constant")))
            html += contentSpan(u"(DISABLED)"_s);
        html += htmlSpanNormal(u":\t"_s) + htmlSpanCalculation(constant + u'\r') + lineBreakSpan();
    }

    const QString calculation = value(field, "./AutoEnter/Calculation");
    if (!calculation.isEmpty()) {
        html += labelValueSpans(
            contextOrError(value(field, "./AutoEnter/Calculation/@table")), u"Auto-Entry Calculation Base Table:\t"_s);
        html += htmlSpanNormal(u"Auto-Entry Calculation: "_s);
        if (!isOn(value(field, "./AutoEnter/@calculation")))
            html += contentSpan(u"(DISABLED) "_s);
        html += htmlSpanCalculation(u'\r' + calculation + u'\r') + lineBreakSpan();
        html += xpathValueSpans(field, "./AutoEnter/@alwaysEvaluate", u"Always Evaluate:\t"_s);
        html += xpathValueSpans(field, "./AutoEnter/@overwriteExistingValue", u"Overwrite Existing:\t"_s);
    }

    html += lookupSpans(field);
    html += spacerTable();
    // Prohibit Modification appears only when allowEditing is exactly "False"; "True" or a missing
    // value shows nothing.
    html += flagTextSpan(invertedFlag(value(field, "./AutoEnter/@allowEditing")), u"Prohibit Modification\r"_s);
    return html;
}

QString validationSection(const XmlNode &field)
{
    QString html = sectionOpening(u"Validation"_s);
    html += xpathValueSpans(field, "./Validation/@type", u"Validate Data In This Field:\t"_s);
    // In the same way, the override line appears only when StrictValidation's value is exactly
    // "False".
    html += flagTextSpan(
        invertedFlag(value(field, "./Validation/StrictValidation/@value")), u"Allow User To Override Validation\r"_s);
    html += xpathValueSpans(field, "./Validation/StrictDataType/@value", u"Strict Data Type:\t"_s);
    html += xpathFlagSpan(field, "./Validation/NotEmpty/@value", u"Not Empty\r"_s);
    html += xpathFlagSpan(field, "./Validation/Unique/@value", u"Unique\r"_s);
    html += xpathFlagSpan(field, "./Validation/Existing/@value", u"Existing\r"_s);

    const QString valueListFlag = value(field, "./Validation/@valuelist");
    // Value-list validation needs both the flag attribute and a list name. The name is passed with
    // an empty label, so only the value follows the colon.
    if (!valueListFlag.isEmpty() && !value(field, "./Validation/ValueList/@name").isEmpty()) {
        html += htmlSpanNormal(u"Validate by ValueList"_s);
        if (!isOn(valueListFlag))
            html += contentSpan(u" (DISABLED)"_s);
        html += htmlSpanNormal(u": "_s);
        html += xpathValueSpans(field, "./Validation/ValueList/@name", QString());
    }

    // The range shows when either bound is set, and a missing bound prints nothing after its
    // label.
    if (!value(field, "./Validation/Range/@from").isEmpty() || !value(field, "./Validation/Range/@to").isEmpty()) {
        html += htmlSpanNormal(u"Validate by Range from: "_s);
        html += xpathValueSpans(field, "./Validation/Range/@from", QString());
        html += htmlSpanNormal(u"\t\tTo: "_s);
        html += xpathValueSpans(field, "Validation/Range/@to", QString());
    }

    const QString calculation = value(field, "./Validation/Calculation");
    if (!calculation.isEmpty()) {
        html += labelValueSpans(
            contextOrError(value(field, "./Validation/Calculation/@table")), u"Validation Calculation Base Table:\t"_s);
        html += htmlSpanNormal(u"Calculation Definition: "_s);
        if (!isOn(value(field, "./Validation/@calculation")))
            html += contentSpan(u"(DISABLED) "_s);
        html += htmlSpanCalculation(u'\r' + calculation + u'\r') + lineBreakSpan();
        html += xpathValueSpans(field, "./Validation/@alwaysValidateCalculation", u"Always Validate?:\t"_s);
    }
    return html;
}

QString customMessageSection(const XmlNode &field)
{
    const QString messageFlag = value(field, "./Validation/@message");
    // The message needs both the message flag and a non-empty error message; one that is stored
    // but off gets (DISABLED).
    if (messageFlag.isEmpty() || value(field, "./Validation/ErrorMessage").isEmpty())
        return {};
    QString html = contentSpan(u"Display Custom Message If Validation Fails"_s);
    if (!isOn(messageFlag))
        html += contentSpan(u" (DISABLED)"_s);
    html += contentSpan(u":\r"_s);
    html += xpathValueSpans(field, "./Validation/ErrorMessage", QString());
    return html;
}

QString repetitionsRow(const XmlNode &field)
{
    const QString repetitions = value(field, "./Storage/@maxRepetition");
    // A single repetition, stored as "1", is hidden, and so is a missing value; "5" shows as
    // "Repetitions: 5".
    if (repetitions.isEmpty() || repetitions == u"1")
        return {};
    return xpathValueRow(field, "./Storage/@maxRepetition", u"Repetitions:\t"_s);
}

QString containerStorageRows(const XmlNode &field)
{
    // Only Binary fields get these rows. An empty Remote/@type means embedded storage; otherwise
    // the external type, the relative base, the path table and the path calculation follow.
    if (value(field, "./@dataType") != u"Binary")
        return {};
    if (value(field, "./Storage/Remote/@type").isEmpty())
        return u"<tr><td colspan=\"2\">"_s + contentSpan(u"Embedded Container Storage\r"_s) + u"</td></tr>"_s;
    return u"<tr><td colspan=\"2\">"_s + contentSpan(u"External Container Storage"_s) + u"</td></tr>"_s
        + xpathValueRow(field, "./Storage/Remote/@type", u"External Storage Type:"_s)
        + xpathValueRow(field, "./Storage/Remote/@relativeTo", u"Relative To:"_s)
        + xpathValueRow(field, "./Storage/Remote/Location/Calculation/@table", u"External Path Table:"_s)
        + xpathValueRow(field, "./Storage/Remote/Location/Calculation", u"External Path Calculation:"_s);
}

QString storageSection(const XmlNode &field)
{
    return lineBreakSpan()
        + htmlTable(headerRowH2(htmlSpanH2(u"Storage"_s)) + repetitionsRow(field)
            + xpathFlagRow(field, "./Storage/@global", u"Global\r"_s)
            + xpathFlagRow(field, "./Storage/@storeCalculationResults", u"Stored Calculation\r"_s)
            + xpathValueRow(field, "./Storage/@index", u"Index Type:\t"_s)
            + xpathValueRow(field, "./Storage/@autoIndex", u"Auto-Index?:\t"_s)
            + xpathValueRow(field, "./Storage/@indexLanguage", u"Index Language:\t"_s) + containerStorageRows(field));
}

QString summaryInfoSection(const XmlNode &field)
{
    return lineBreakSpan()
        + htmlTable(headerRowH2(htmlSpanH2(u"Summary Info"_s))
            + xpathValueRow(field, "./SummaryInfo/@operation", u"Summary Operation:"_s)
            + xpathValueRow(field, "./SummaryInfo/SummaryField/Field/@name", u"Summarize Field:"_s)
            + xpathFlagRow(field, "./SummaryInfo/@restartForEachSortedGroup", u"Restart For Each Sorted Group"_s)
            + xpathValueRow(field, "./SummaryInfo/@summarizeRepetition", u"Summarize Repetitions:"_s)
            + xpathValueRow(field, "./SummaryInfo/AdditionalField/@table", u"Group/Weight by Table Occurrence:"_s)
            + xpathValueRow(field, "./SummaryInfo/AdditionalField/@name", u"Group/Weight by Field:"_s));
}

QString furiganaSection(const XmlNode &field)
{
    return lineBreakSpan()
        + htmlTable(headerRowH2(htmlSpanH2(u"Furigana"_s))
            + xpathValueRow(field, "./Furigana/Field/@baseTable", u"Target Field Table:"_s)
            + xpathValueRow(field, "./Furigana/Field/@name", u"Target Field Name:"_s)
            + xpathValueRow(field, "./Furigana/@inputMode", u"Input Mode:"_s));
}

// Types other than "Invalid" pass through unchanged. "Invalid" becomes an ESS label refined by
// shadowType: with "Shadow" it gives "ESS-Shadow", and with any other value it gives plain "ESS".
QString fieldTypeText(const QString &fieldType, const QString &shadowType)
{
    if (fieldType != u"Invalid")
        return fieldType;
    if (shadowType == u"Shadow")
        return u"ESS-Shadow"_s;
    if (shadowType == u"Supplemental")
        return u"ESS-Supplemental"_s;
    return u"ESS"_s;
}

} // namespace

QString SidebarGenerator::fieldDefinitionHTML(const XmlNode &field) const
{
    const QString fieldType = value(field, "./@fieldType");
    const QString dataType = value(field, "./@dataType");
    const QString shadowType = value(field, "./@shadowType");

    // The table name is read two levels up, from the parent of FieldCatalog. FMP Field Type
    // combines data type and field type through fieldTypeName, while Field Type uses
    // fieldTypeText.
    QString html = htmlTable(xpathValueRow(field, "./../../@name", u"TABLE NAME:"_s)
        + xpathValueRow(field, "./@name", u"FIELD NAME:"_s)
        + labelValueRow(u"FMP Field Type:"_s, fieldTypeName(dataType, fieldType))
        + labelValueRow(u"Field Type:"_s, fieldTypeText(fieldType, shadowType))
        + xpathValueRow(field, "./@dataType", u"Secondary Field Type:"_s)
        + xpathFlagRow(field, "./Storage/@global", u"Global"_s)
        + xpathFlagRow(field, "./Storage/@storeCalculationResults", u"Stored Calculation"_s)
        + xpathValueRow(field, "./Comment", u"Comment:"_s));

    // The calculation section depends only on a stored formula, not on the field type.
    html += calculationSection(field);

    const bool summary = fieldType == u"Summary";
    const bool calculated = fieldType == u"Calculated";
    // A data-entry field has a non-empty type that is neither Summary nor Calculated, so an empty
    // fieldType gets no auto-enter, validation or storage sections.
    const bool dataEntry = !fieldType.isEmpty() && !summary && !calculated;
    if (dataEntry) {
        html += autoEnterSection(field);
        html += validationSection(field);
    }

    // The maximum length, the spacer and any custom message are written for every field type,
    // between the type-specific sections.
    html += xpathValueSpans(field, "./Validation/MaxDataLength/@value", u"Maximum Number of Characters:\t"_s);
    html += spacerTable();
    html += customMessageSection(field);

    if (!fieldType.isEmpty() && !summary)
        html += storageSection(field);
    // Summary fields get the summary info section in place of storage.
    if (summary)
        html += summaryInfoSection(field);
    // Furigana depends on the auto-enter furigana flag alone, whatever the field type.
    if (isOn(value(field, "./AutoEnter/@furigana")))
        html += furiganaSection(field);
    return html;
}

} // namespace vantrel
