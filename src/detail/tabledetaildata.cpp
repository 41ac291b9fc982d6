/*
 * Builds the detail data for tables, their fields and references to fields or other elements, each
 * as a set of keyed display texts read from the node's attributes and XPath values. Local helpers
 * condense a field's auto-entry, validation and repetition settings into short texts that both
 * field methods reuse. isTrue is the one test for stored boolean attributes. Table data also
 * searches the whole report for the table occurrences based on the table. The methods share no
 * state.
 */
#include "detail/detaildatagenerator.h"

#include "detail/detailsupport.h"
#include "detail/referencecontext.h"
#include "model/elementtypetexts.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// Case-sensitive: only "True" counts, so "true", an empty text or a missing attribute are all
// false.
bool isTrue(const QString &text)
{
    return text == "True"_L1;
}

// Parts join with '/' in a fixed order: Serial, the stored value text, Lookup, Calculation,
// Furigana; a serial field with an auto-enter calculation gives "Serial/Calculation", and a field
// with none gives an empty text.
QString autoEntryText(const XmlNode &field)
{
    QStringList entries;
    // Serial counts only when its generate attribute is non-empty, unlike TABLEFIELD_Serial, which
    // needs just the Serial element.
    if (!xpathFirstStringValue(field, "./AutoEnter/Serial/@generate").isEmpty())
        entries.append(u"Serial"_s);
    const QString value = xpathFirstStringValue(field, "./AutoEnter/@value");
    // The value attribute goes in as its own text, not as a fixed label.
    if (!value.isEmpty())
        entries.append(value);
    if (isTrue(xpathFirstStringValue(field, "./AutoEnter/@lookup")))
        entries.append(u"Lookup"_s);
    if (isTrue(xpathFirstStringValue(field, "./AutoEnter/@calculation")))
        entries.append(u"Calculation"_s);
    if (isTrue(xpathFirstStringValue(field, "./AutoEnter/@furigana")))
        entries.append(u"Furigana"_s);
    return entries.join(u'/');
}

// Rules join with '/' in this order; with Max Length and Not Empty set the text is "Max Length/Not
// Empty", and a stored strict type T adds "Strictly T" in its place.
QString validationText(const XmlNode &field)
{
    QStringList rules;
    if (isTrue(xpathFirstStringValue(field, "./Validation/@maxLength")))
        rules.append(u"Max Length"_s);
    if (isTrue(xpathFirstStringValue(field, "./Validation/@valuelist")))
        rules.append(u"Value List"_s);
    if (isTrue(xpathFirstStringValue(field, "./Validation/@calculation")))
        rules.append(u"Calculation"_s);
    const QString strict = xpathFirstStringValue(field, "./Validation/StrictDataType/@value");
    if (!strict.isEmpty())
        rules.append(u"Strictly "_s + strict);
    if (isTrue(xpathFirstStringValue(field, "./Validation/NotEmpty/@value")))
        rules.append(u"Not Empty"_s);
    if (isTrue(xpathFirstStringValue(field, "./Validation/Unique/@value")))
        rules.append(u"Unique"_s);
    if (isTrue(xpathFirstStringValue(field, "./Validation/Existing/@value")))
        rules.append(u"Existing"_s);
    return rules.join(u'/');
}

QString repetitionsText(const XmlNode &field)
{
    const QString repetitions = xpathFirstStringValue(field, "./Storage/@maxRepetition");
    // A single repetition reads as empty, so only repeating fields show a number; "5" passes
    // through as "5".
    return repetitions == "1"_L1 ? QString() : repetitions;
}

} // namespace

DetailData DetailDataGenerator::tableDetailData(const XmlNode &table) const
{
    const QString id = attributeValue(table, "id");
    // Occurrences are searched from the report root for a baseTableId equal to this table's id, so
    // every occurrence in the relationship graph counts; only the name copy is sorted.
    const XmlNodeList occurrences = xpathNodes(
        table, u"/FMPReport/File/RelationshipGraph/TableList/Table[@baseTableId="_s + xpathLiteral(id) + u']');
    QStringList occurrenceNames = firstStringValues(occurrences, "./@name");
    // Plain character-code order, upper case before lower case.
    std::sort(occurrenceNames.begin(), occurrenceNames.end());

    DetailData data;
    data.insert(u"COMMON_FMPID"_s, id);
    data.insert(u"TABLE_RecordCount"_s, xpathFirstStringValue(table, "./@records"));
    data.insert(u"TABLE_FieldCount"_s, detail::countText(xpathNodes(table, "./FieldCatalog/Field").size()));
    // Only a shadow attribute of exactly "True" marks an ODBC table; anything else, including
    // none, reads as FileMaker.
    data.insert(u"TABLE_Source"_s, isTrue(xpathFirstStringValue(table, "./@shadow")) ? u"ODBC"_s : u"FileMaker"_s);
    data.insert(u"TABLE_TableOccurrenceCount"_s, detail::countText(occurrences.size()));
    data.insert(u"TABLE_TableOccurrenceNames"_s, occurrenceNames.join(u", "_s));
    data.insert(u"TABLE_ODBC_DataSource"_s, xpathFirstStringValue(table, "./DataSourceRef/@name"));
    data.insert(u"TABLE_ODBC_Catalog"_s, xpathFirstStringValue(table, "./DataSourceRef/@catalogName"));
    data.insert(u"TABLE_ODBC_Schema"_s, xpathFirstStringValue(table, "./DataSourceRef/@schemaName"));
    data.insert(u"TABLE_ODBC_Table"_s, xpathFirstStringValue(table, "./DataSourceRef/@tableName"));
    return data;
}

DetailData DetailDataGenerator::fieldDetailData(const XmlNode &field) const
{
    const QString dataType = attributeValue(field, "dataType");
    const QString fieldType = attributeValue(field, "fieldType");
    // Only Calculated fields can be unstored: such a field whose storeCalculationResults is not
    // "True" counts, and every other field type gives false whatever its storage says.
    const bool unstored = !isTrue(xpathFirstStringValue(field, "./Storage/@storeCalculationResults"))
        && fieldType == "Calculated"_L1;

    // The map starts from functionFlagDetailData's entries for the field, and the keys below are
    // added to it.
    DetailData data = functionFlagDetailData(field);
    data.insert(u"COMMON_FMPID"_s, attributeValue(field, "id"));
    // The table name comes from the field's grandparent: Field inside FieldCatalog inside the
    // table element.
    data.insert(u"TABLEFIELD_TableName"_s, sharedAttributeValue(field.parent().parent(), "name"));
    data.insert(u"TABLEFIELD_FMPFieldType"_s, fieldTypeName(dataType, fieldType));
    data.insert(u"TABLEFIELD_FieldType"_s,
                fieldStorageTypeName(fieldType, xpathFirstStringValue(field, "./@shadowType")));
    data.insert(u"TABLEFIELD_DataType"_s, dataType);
    data.insert(u"TABLEFIELD_Comment"_s, xpathFirstStringValue(field, "./Comment"));
    data.insert(u"TABLEFIELD_Indexed"_s, xpathFirstStringValue(field, "./Storage/@index"));
    data.insert(u"TABLEFIELD_IndexLanguage"_s, xpathFirstStringValue(field, "./Storage/@indexLanguage"));
    // Set whenever an AutoEnter/Serial element exists, even one whose generate attribute is empty
    // and which autoEntryText skips.
    data.insert(u"TABLEFIELD_Serial"_s, detail::flagText(!xpathFirstNode(field, "./AutoEnter/Serial").isNull()));
    data.insert(u"TABLEFIELD_AutoEntry"_s, autoEntryText(field));
    data.insert(u"TABLEFIELD_Validation"_s, validationText(field));
    data.insert(u"TABLEFIELD_Global"_s, xpathFirstStringValue(field, "./Storage/@global"));
    data.insert(u"TABLEFIELD_Repetitions"_s, repetitionsText(field));
    data.insert(u"TABLEFIELD_UnstoredCalc"_s, detail::flagText(unstored));
    data.insert(u"TABLEFIELD_CalcDef"_s, xpathFirstStringValue(field, "./Calculation"));
    data.insert(u"TABLEFIELD_AutoCalcDef"_s, xpathFirstStringValue(field, "./AutoEnter/Calculation"));
    data.insert(u"TABLEFIELD_ValidationDef"_s, xpathFirstStringValue(field, "./Validation/Calculation"));
    return data;
}

// A shorter set than fieldDetailData: no validation, calculation or index language keys, but the
// serial's next value, increment and generate setting as stored.
DetailData DetailDataGenerator::serializedFieldDetailData(const XmlNode &field) const
{
    DetailData data;
    data.insert(u"COMMON_FMPID"_s, attributeValue(field, "id"));
    data.insert(u"TABLEFIELD_TableName"_s, sharedAttributeValue(field.parent().parent(), "name"));
    data.insert(u"TABLEFIELD_FMPFieldType"_s,
                fieldTypeName(attributeValue(field, "dataType"), attributeValue(field, "fieldType")));
    data.insert(u"TABLEFIELD_Comment"_s, xpathFirstStringValue(field, "./Comment"));
    data.insert(u"TABLEFIELD_Indexed"_s, xpathFirstStringValue(field, "./Storage/@index"));
    data.insert(u"TABLEFIELD_Global"_s, xpathFirstStringValue(field, "./Storage/@global"));
    data.insert(u"TABLEFIELD_Repetitions"_s, repetitionsText(field));
    data.insert(u"TABLEFIELD_SerialNext"_s, xpathFirstStringValue(field, "./AutoEnter/Serial/@nextValue"));
    data.insert(u"TABLEFIELD_SerialIncrement"_s, xpathFirstStringValue(field, "./AutoEnter/Serial/@increment"));
    data.insert(u"TABLEFIELD_SerialGenerate"_s, xpathFirstStringValue(field, "./AutoEnter/Serial/@generate"));
    data.insert(u"TABLEFIELD_AutoEntry"_s, autoEntryText(field));
    return data;
}

// Same three keys as generalReferenceDetailData, with the file name read from the report root
// rather than from the reference.
DetailData DetailDataGenerator::fieldReferenceDetailData(const XmlNode &reference) const
{
    DetailData data;
    data.insert(u"TABLEFIELDREFERENCE_File"_s, xpathFirstStringValue(reference, "/FMPReport/File/@name"));
    data.insert(u"TABLEFIELDREFERENCE_Location"_s, fieldReferenceLocation(reference));
    data.insert(u"TABLEFIELDREFERENCE_Description"_s, fieldReferenceDescription(reference));
    return data;
}

// Only the location and description helpers differ from fieldReferenceDetailData.
DetailData DetailDataGenerator::generalReferenceDetailData(const XmlNode &reference) const
{
    DetailData data;
    data.insert(u"TABLEFIELDREFERENCE_File"_s, xpathFirstStringValue(reference, "/FMPReport/File/@name"));
    data.insert(u"TABLEFIELDREFERENCE_Location"_s, referenceLocation(reference));
    data.insert(u"TABLEFIELDREFERENCE_Description"_s, referenceDescription(reference));
    return data;
}

} // namespace vantrel
