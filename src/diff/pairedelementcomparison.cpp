#include "diff/diffcomparator.h"

#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <libxml/tree.h>

#include <cstring>

namespace vantrel {

namespace {

const QString kIdAndNameStatement = QStringLiteral(
    "SELECT Modified.Name as name2, Modified.FMP_ID as id2, Modified.SourceFile as file2 FROM Original,Modified WHERE "
    "Original.K_ID = Modified.P_ID AND Original.FMP_ID = ? AND Original.Name = ? AND Original.SourceFile=? AND "
    "Original.Category=? ORDER BY Original.rowid LIMIT 1;");
const QString kFieldWithParentStatement = QStringLiteral(
    "SELECT Modified.Name as name2, Modified.FMP_ID as id2, Modified.SourceFile as file2 FROM Original,Modified WHERE "
    "Original.K_ID = Modified.P_ID AND Original.FMP_ID = ? AND Original.Name = ? AND Original.SourceFile=? AND "
    "Original.Category=? AND Original.FMP_ID_Parent = ? ORDER BY Original.rowid LIMIT 1;");
const QString kByNameStatement = QStringLiteral(
    "SELECT Modified.Name as name2, Modified.SourceFile as file2 FROM Original,Modified WHERE Original.K_ID = "
    "Modified.P_ID AND Original.Name = ? AND Original.SourceFile=? AND Original.Category=? ORDER BY Original.rowid "
    "LIMIT 1;");

std::optional<QString> text(const SqlRow &row, const char *key)
{
    const auto it = row.constFind(QLatin1String(key));
    if (it == row.constEnd() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

QString arrowJoined(const QString &a, const QString &b) { return a + QStringView(kDiffArrow) + b; }

bool hasLocalName(const _xmlNode *node, const char *name)
{
    return !node->ns && std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

// The element's attribute of that name and no namespace, as "./@name"
// selects it, or a null node.
EditableXmlNode attributeNamed(const EditableXmlNode &element, const char *name)
{
    for (const EditableXmlNode &attribute : element.attributes()) {
        if (hasLocalName(attribute.raw(), name))
            return attribute;
    }
    return {};
}

void blankNodesForXPath(const EditableXmlNode &root, const QString &xpath)
{
    for (const EditableXmlNode &n : root.nodesForXPathOrEmpty(xpath))
        n.setStringValue(QString());
}

void blankAttribute(const EditableXmlNode &root, const char *elementName, const QString &attributeXPath)
{
    if (root.name() == QLatin1String(elementName))
        blankNodesForXPath(root, attributeXPath);
}

// A folder compares by its own start tag: its members are elements of their
// own and are removed by the normalisation anyway, so they are not parsed.
QString withoutFolderMembers(const QString &xml)
{
    if (!xml.startsWith(QLatin1String("<Group ")) && !xml.startsWith(QLatin1String("<Group>")))
        return xml;
    // The text was written by libxml2, which escapes ">" in attribute values.
    const qsizetype end = xml.indexOf(QLatin1Char('>'));
    if (end < 0 || xml.at(end - 1) == QLatin1Char('/'))
        return xml;
    return xml.left(end + 1) + QLatin1String("</Group>");
}

} // namespace

void normalizeDiffElement(const EditableXmlNode &root)
{
    if (!root)
        return;
    // Display texts are blanked only where their structured form stays beside
    // them: a step's own elements, a calculation's chunk list. The references
    // in those are remapped and compared, so a renamed field does not count
    // as a change while an edited calculation or step still does.
    blankNodesForXPath(root, QStringLiteral("descendant-or-self::Step/StepText[../*[not(self::StepText)]]"));
    blankNodesForXPath(root, QStringLiteral(".//Calculation[following-sibling::*[1][self::DisplayCalculation]]"));
    blankNodesForXPath(root, QStringLiteral(".//FieldObj/Name"));
    blankAttribute(root, "Theme", QStringLiteral("./@internalName"));
    blankAttribute(root, "Group", QStringLiteral("./@groupCollapsed"));
    // A folder's members are compared as elements of their own.
    if (root.name() == QLatin1String("Group"))
        root.replaceChildren({});
}

std::optional<SqlRow> DiffComparator::partnerRow(const QString &statement, const SqlValues &values)
{
    QString key = statement;
    for (const SqlValue &v : values)
        key += QChar(0) + std::get<QString>(v);
    const QMutexLocker locker(&m_partnerLock);
    const auto cached = m_partnerCache.constFind(key);
    if (cached != m_partnerCache.constEnd())
        return *cached;
    const QList<SqlRow> rows = m_db.query(statement, values);
    std::optional<SqlRow> result = rows.isEmpty() ? std::nullopt : std::optional(rows.first());
    m_partnerCache.insert(key, result);
    return result;
}

// The first half of a pair's judgement, which needs neither the database nor
// the loaded trees, so pairs run it in parallel: names and ids, and the
// normalised texts of both sides.
PairJudgement judgePairTexts(const PairedElementRow &row, XMLQueryType code, const QString &category)
{
    PairJudgement j;
    j.item = std::make_shared<DiffBrowserItem>(
        QString(), code, ChangeType::Edit, category, QString(), XmlNode(), XmlNode());
    DiffBrowserItem &item = *j.item;
    const auto name1 = text(row, "name1"), id1 = text(row, "id1"), file1 = text(row, "file1");
    const auto name2 = text(row, "name2"), id2 = text(row, "id2");
    auto xml1 = text(row, "xml1"), xml2 = text(row, "xml2");
    if (!file1 || !xml1 || !xml2)
        return j;
    item.fileName = *file1;
    xml1 = withoutFolderMembers(*xml1);
    xml2 = withoutFolderMembers(*xml2);
    if (*xml1 == *xml2) {
        j.unchanged = true;
        return j;
    }
    const auto original = parseEditableXMLDocument(*xml1);
    if (!original)
        return j;
    const EditableXmlNode origRoot = original->rootElement();
    // The original takes the modified side's id and name, so a mere rename or
    // renumbering is not also a change of content.
    if (id1 && id2) {
        if (*id1 == *id2) {
            item.id = *id1;
        } else {
            if (const EditableXmlNode attr = attributeNamed(origRoot, "id"))
                attr.setStringValue(*id2);
            item.deltaID = QString::fromUtf16(kDiffFlagTrue);
            item.id = arrowJoined(*id1, *id2);
        }
    }
    if (name1 && name2) {
        if (name1->normalized(QString::NormalizationForm_C) == name2->normalized(QString::NormalizationForm_C)) {
            item.name = *name1;
        } else {
            if (const EditableXmlNode attr = attributeNamed(origRoot, "name"))
                attr.setStringValue(*name2);
            item.deltaName = QString::fromUtf16(kDiffFlagTrue);
            item.name = arrowJoined(*name1, *name2);
        }
    }
    // A modified text that does not parse leaves the content uncompared.
    const auto modified = parseEditableXMLDocument(*xml2);
    if (!modified)
        return j;
    normalizeDiffElement(modified->rootElement());
    normalizeDiffElement(origRoot);
    j.modifiedText = modified->xmlString(EditableXmlPrettyPrint);
    if (original->xmlString(EditableXmlPrettyPrint) != j.modifiedText)
        j.original = original;
    return j;
}

DiffBrowserItemPtr DiffComparator::finishPairJudgement(
    PairJudgement &j, const PairedElementRow &row, const QString &category, MatchType match)
{
    if (j.unchanged)
        return nullptr;
    remapPairTexts(j, row);
    DiffBrowserItem &item = *j.item;
    const auto name1 = text(row, "name1"), id1 = text(row, "id1"), file1 = text(row, "file1");
    const auto name2 = text(row, "name2"), id2 = text(row, "id2"), file2 = text(row, "file2");
    if (id1 && name1 && file1) {
        item.xmlNodeOrig = retrieveTargetNode(DiffSide::Original, category, *id1, *name1, *file1);
        if (!item.xmlNodeOrig)
            qCDebug(lcDiff).noquote() << QStringLiteral("     -- FAILED TO FIND NODE - CREATED (")
                    + matchTypeLabel(match) + QStringLiteral(")");
    }
    if (id2 && name2 && file2) {
        item.xmlNodeMod = retrieveTargetNode(DiffSide::Modified, category, *id2, *name2, *file2);
        if (!item.xmlNodeMod)
            qCDebug(lcDiff).noquote() << QStringLiteral("     -- FAILED TO FIND NODE - MODIFIED (")
                    + matchTypeLabel(match) + QStringLiteral(")");
    }
    return item.hasChangeFlag() ? j.item : nullptr;
}

void DiffComparator::remapPairTexts(PairJudgement &j, const PairedElementRow &row)
{
    if (j.unchanged || j.remapped)
        return;
    j.remapped = true;
    const auto file1 = text(row, "file1");
    if (!j.original || !file1)
        return;
    // The texts differ: references are rewritten to their partners before
    // the last comparison.
    DiffBrowserItem &item = *j.item;
    normalizeAndRemapOriginal(*j.original, *file1);
    item.xmlCodeRemappedOrig = j.original->xmlString(EditableXmlPrettyPrint);
    item.xmlCodeRemappedMod = j.modifiedText;
    if (item.xmlCodeRemappedOrig != item.xmlCodeRemappedMod)
        item.deltaContent = QString::fromUtf16(kDiffFlagTrue);
}

DiffBrowserItemPtr DiffComparator::diffItemForPairedRow(
    const std::optional<PairedElementRow> &row, XMLQueryType code, const QString &category, MatchType match)
{
    if (!row)
        return nullptr;
    PairJudgement j = judgePairTexts(*row, code, category);
    return finishPairJudgement(j, *row, category, match);
}

namespace {

// The nodes each remapping step of normalizeAndRemapOriginal asks for, found
// in one walk over the element's tree instead of one descendant expression
// per step. The steps edit attribute values and a function reference's text,
// never which elements the tree holds, so the lists stay what the
// expressions would select when their step comes.
struct RemapTargets {
    // ".//Name" for each element name asked, in document order.
    QHash<QString, EditableXmlNodeList> elements;
    EditableXmlNodeList customFunctionChunks; // .//Chunk[@type='CustomFunctionRef']
    EditableXmlNodeList relationshipSides; // .//LeftTable | .//RightTable
    EditableXmlNodeList privilegeSetAttributes; // .//@privilegeSet
    EditableXmlNodeList tableAttributes; // .//@table
};

constexpr const char *kRemappedElements[] = { "Script", "Group", "Layout", "ValueList", "PrivilegeSet",
    "CustomMenuSet", "Theme", "BaseTable", "Field", "CustomMenu", "FileReference", "Table" };

bool hasAttributeNamed(const _xmlNode *element, const char *name)
{
    for (const _xmlAttr *a = element->properties; a; a = a->next) {
        if (hasLocalName(reinterpret_cast<const _xmlNode *>(a), name))
            return true;
    }
    return false;
}

RemapTargets remapTargets(const EditableXmlNode &root)
{
    RemapTargets targets;
    for (const char *name : kRemappedElements)
        targets.elements.insert(QString::fromLatin1(name), {});
    for (const EditableXmlNode &element : root.selfAndDescendantElements()) {
        const _xmlNode *raw = element.raw();
        if (hasAttributeNamed(raw, "privilegeSet"))
            targets.privilegeSetAttributes.append(attributeNamed(element, "privilegeSet"));
        if (hasAttributeNamed(raw, "table"))
            targets.tableAttributes.append(attributeNamed(element, "table"));
        if (element == root || raw->ns)
            continue;
        const char *name = reinterpret_cast<const char *>(raw->name);
        if (std::strcmp(name, "LeftTable") == 0 || std::strcmp(name, "RightTable") == 0) {
            targets.relationshipSides.append(element);
        } else if (std::strcmp(name, "Chunk") == 0) {
            if (hasAttributeNamed(raw, "type")
                && attributeNamed(element, "type").stringValue() == QLatin1String("CustomFunctionRef"))
                targets.customFunctionChunks.append(element);
        } else if (const auto list = targets.elements.find(QString::fromUtf8(name)); list != targets.elements.end()) {
            list->append(element);
        }
    }
    return targets;
}

} // namespace

void DiffComparator::normalizeAndRemapOriginal(const EditableXmlDocument &document, const QString &fileName)
{
    const EditableXmlNode root = document.rootElement();
    if (!root)
        return;
    normalizeDiffElement(root);
    const RemapTargets targets = remapTargets(root);
    const auto byIdAndName = [&](const char *category, const char *element) {
        remapReferencesByIDAndName(fileName, QLatin1String(category), targets.elements.value(QLatin1String(element)));
    };
    byIdAndName("Script", "Script");
    byIdAndName("ScriptGroup", "Group");
    byIdAndName("Layout", "Layout");
    byIdAndName("ValueList", "ValueList");
    byIdAndName("PrivilegeSet", "PrivilegeSet");
    byIdAndName("CustomMenuSet", "CustomMenuSet");
    byIdAndName("Theme", "Theme");
    byIdAndName("Table", "BaseTable");
    remapTableOccurrenceBaseTable(root, fileName);
    // Field references carry their table occurrence; the definitions of a
    // base table's fields are left as they are, so a renamed field still
    // shows as a change of its table.
    remapFieldReferences(targets.elements.value(QStringLiteral("Field")), fileName);
    remapReferencesByName(fileName, QStringLiteral("CustomFunction"), targets.customFunctionChunks);
    byIdAndName("PrivilegeSet", "PrivilegeSet");
    remapReferencesByName(fileName, QStringLiteral("PrivilegeSet"), targets.privilegeSetAttributes);
    byIdAndName("Theme", "Theme");
    byIdAndName("CustomMenu", "CustomMenu");
    byIdAndName("ExternalDataSource", "FileReference");
    byIdAndName("TableOccurrence", "Table");
    remapNameAttributes(fileName, QStringLiteral("TableOccurrence"), targets.relationshipSides);
    remapReferencesByName(fileName, QStringLiteral("TableOccurrence"), targets.tableAttributes);
}

void DiffComparator::remapReferencesByIDAndName(
    const QString &fileName, const QString &category, const EditableXmlNodeList &nodes)
{
    for (const EditableXmlNode &node : nodes) {
        const EditableXmlNode idAttr = attributeNamed(node, "id");
        const EditableXmlNode nameAttr = attributeNamed(node, "name");
        if (!idAttr || !nameAttr)
            continue;
        const auto partner = partnerRow(kIdAndNameStatement,
            { idAttr.stringValue().value_or(QString()), nameAttr.stringValue().value_or(QString()), fileName,
                category });
        if (!partner)
            continue;
        idAttr.setStringValue(text(*partner, "id2").value_or(QString()));
        nameAttr.setStringValue(text(*partner, "name2").value_or(QString()));
    }
}

void DiffComparator::remapTableOccurrenceBaseTable(const EditableXmlNode &root, const QString &fileName)
{
    if (root.name() != QLatin1String("Table"))
        return;
    const EditableXmlNode idAttr = attributeNamed(root, "baseTableId");
    const EditableXmlNode nameAttr = attributeNamed(root, "baseTable");
    if (!idAttr || !nameAttr)
        return;
    const auto partner = partnerRow(kIdAndNameStatement,
        { idAttr.stringValue().value_or(QString()), nameAttr.stringValue().value_or(QString()), fileName,
            QStringLiteral("Table") });
    if (!partner)
        return;
    idAttr.setStringValue(text(*partner, "id2").value_or(QString()));
    nameAttr.setStringValue(text(*partner, "name2").value_or(QString()));
}

void DiffComparator::remapFieldReferences(const EditableXmlNodeList &fields, const QString &fileName)
{
    // Where the fields of one table occurrence are looked up: the base
    // table's id and the file, found once per occurrence; none when the
    // occurrence or its file is not there.
    struct LookUp {
        QString baseTableId;
        QString fileName;
    };
    const auto lookUpFor = [&](const QString &table) -> std::optional<LookUp> {
        const XmlNode occurrence = retrieveTargetNode(
            DiffSide::Original, QStringLiteral("TableOccurrence_BY_NAME_ONLY"), QString(), table, fileName);
        if (!occurrence)
            return std::nullopt;
        const QString referenceId = xpathFirstStringValue(occurrence, "./FileReference/@id");
        const QString referenceName = xpathFirstStringValue(occurrence, "./FileReference/@name");
        const QString baseTableId = xpathFirstStringValue(occurrence, "./@baseTableId");
        if (referenceId.isEmpty())
            return LookUp { baseTableId, fileName };
        // The occurrence shows a table of another file: the field is looked
        // up among that file's elements.
        const XmlNode source = retrieveTargetNode(
            DiffSide::Original, QStringLiteral("ExternalDataSource"), referenceId, referenceName, fileName);
        if (!source)
            return std::nullopt;
        const QString link = QStringLiteral(".//") + xpathFirstStringValue(source, "./@link");
        for (const XMLFileDataPtr &file : std::as_const(arrayOriginalFiles)) {
            if (file && file->fileLink == link)
                return LookUp { baseTableId, file->fileName };
        }
        return std::nullopt;
    };
    QHash<QString, std::optional<LookUp>> lookUps;
    for (const EditableXmlNode &field : fields) {
        const QString table = attributeNamed(field, "table").stringValue().value_or(QString());
        auto found = lookUps.find(table);
        if (found == lookUps.end())
            found = lookUps.insert(table, lookUpFor(table));
        if (!*found)
            continue;
        const QString id = attributeNamed(field, "id").stringValue().value_or(QString());
        const QString name = attributeNamed(field, "name").stringValue().value_or(QString());
        remapFieldReference(field, id, name, (*found)->baseTableId, (*found)->fileName);
    }
}

void DiffComparator::remapFieldReference(const EditableXmlNode &field, const QString &id, const QString &name,
    const QString &parentId, const QString &fileName)
{
    const auto partner
        = partnerRow(kFieldWithParentStatement, { id, name, fileName, QStringLiteral("Field"), parentId });
    if (!partner)
        return;
    const auto id2 = text(*partner, "id2"), name2 = text(*partner, "name2");
    if (!id2 || !name2)
        return;
    if (const EditableXmlNode attr = attributeNamed(field, "id"))
        attr.setStringValue(*id2);
    if (const EditableXmlNode attr = attributeNamed(field, "name"))
        attr.setStringValue(*name2);
}

void DiffComparator::remapReferencesByName(
    const QString &fileName, const QString &category, const EditableXmlNodeList &nodes)
{
    for (const EditableXmlNode &node : nodes) {
        const auto value = node.stringValue();
        if (!value)
            continue;
        if (const auto partner = partnerRow(kByNameStatement, { *value, fileName, category }))
            node.setStringValue(text(*partner, "name2").value_or(QString()));
    }
}

void DiffComparator::remapNameAttributes(
    const QString &fileName, const QString &category, const EditableXmlNodeList &nodes)
{
    for (const EditableXmlNode &node : nodes) {
        const EditableXmlNode nameAttr = attributeNamed(node, "name");
        if (!nameAttr)
            continue;
        if (const auto partner
            = partnerRow(kByNameStatement, { nameAttr.stringValue().value_or(QString()), fileName, category }))
            nameAttr.setStringValue(text(*partner, "name2").value_or(QString()));
    }
}

DiffBrowserItemList DiffComparator::pairedResultItems(const QString &category, XMLQueryType code, MatchType match)
{
    DiffBrowserItemList items;
    const QList<SqlRow> rows = recordDump(
        QStringLiteral(
            "SELECT Original.P_ID as pid1, Original.Name as name1, Original.FMP_ID as id1, Original.SourceFile "
            "as file1, Original.EntireXML as xml1, Modified.Name as name2, Modified.FMP_ID as id2, "
            "Modified.SourceFile as file2, Modified.EntireXML as xml2 FROM Original,Modified WHERE "
            "Original.K_ID = Modified.P_ID AND Original.Resolution = ? AND Original.Category = ? "
            "AND (Original.EntireHash IS NOT Modified.EntireHash OR Original.EntireXML IS NOT Modified.EntireXML) "
            "ORDER BY Original.rowid;"),
        { matchTypeLabel(match), category });
    // A pair of equal texts is unchanged and is left in the database; the
    // digests tell most of them apart without reading their texts.
    // Parsing, normalising and remapping run in parallel, each pair in its
    // own slot; the rows are then made one after another, in row order.
    m_originalNodes.prepare();
    m_modifiedNodes.prepare();
    std::vector<PairJudgement> judgements(std::size_t(rows.size()));
    Dispatch::concurrentForEach(judgements.size(), [&](std::size_t i) {
        judgements[i] = judgePairTexts(rows[qsizetype(i)], code, category);
        remapPairTexts(judgements[i], rows[qsizetype(i)]);
    });
    for (std::size_t i = 0; i < judgements.size(); ++i) {
        if (DiffBrowserItemPtr item = finishPairJudgement(judgements[i], rows[qsizetype(i)], category, match))
            items.append(item);
    }
    qCDebug(lcDiff).noquote() << "  -" << category
                              << QStringLiteral("edited (") + matchTypeLabel(match) + QStringLiteral("):")
                              << items.size();
    return items;
}

DiffBrowserItemList DiffComparator::categoryResultItems(const QString &category, XMLQueryType code)
{
    DiffBrowserItemList items;
    for (MatchType match : { MatchType::NameAndIDMatch, MatchType::NameMatch, MatchType::IDMatch })
        items.append(pairedResultItems(category, code, match));

    qsizetype count = 0;
    for (const SqlRow &row :
        recordDump(QStringLiteral("SELECT Name, FMP_ID, SourceFile FROM Original WHERE Resolution = ? "
                                  "AND Category = ? ORDER BY rowid;"),
            { matchTypeLabel(MatchType::Deleted), category })) {
        const auto name = text(row, "Name"), id = text(row, "FMP_ID"), file = text(row, "SourceFile");
        if (!name || !id || !file) {
            qCWarning(lcDiff) << "     -- FAILED TO FIND NODE - DELETED: a row without its name, id or file";
            continue;
        }
        auto item = std::make_shared<DiffBrowserItem>(*name, code, ChangeType::Delete, category, *file,
            retrieveTargetNode(DiffSide::Original, category, *id, *name, *file), XmlNode());
        item->isLeaf = true;
        items.append(item);
        ++count;
    }
    qCDebug(lcDiff).noquote() << "  -" << category << "deleted:" << count;

    count = 0;
    for (const SqlRow &row : recordDump(
             QStringLiteral("SELECT Modified.Name, Modified.FMP_ID, Modified.SourceFile, FileMap.OriginalFile FROM "
                            "Modified,FileMap WHERE Resolution = ? AND Category = ? AND FileMap.ModifiedFile = "
                            "Modified.SourceFile ORDER BY Modified.rowid, FileMap.rowid;"),
             { matchTypeLabel(MatchType::Created), category })) {
        const auto name = text(row, "Name"), id = text(row, "FMP_ID"),
                   originalFile = text(row, "OriginalFile"), modifiedFile = text(row, "SourceFile");
        if (!name || !id || !originalFile || !modifiedFile) {
            qCWarning(lcDiff) << "     -- FAILED TO FIND NODE - CREATED: a row without its name, id or file";
            continue;
        }
        // The created element lives in the modified file; the row is grouped
        // under the original file of its pair.
        auto item = std::make_shared<DiffBrowserItem>(*name, code, ChangeType::Add, category, *originalFile,
            retrieveTargetNode(DiffSide::Modified, category, *id, *name, *modifiedFile), XmlNode());
        item->isLeaf = true;
        items.append(item);
        ++count;
    }
    qCDebug(lcDiff).noquote() << "  -" << category << "created:" << count;
    return items;
}

XmlNode DiffComparator::retrieveTargetNode(
    DiffSide side, const QString &category, const QString &id, const QString &name, const QString &fileName)
{
    return (side == DiffSide::Original ? m_originalNodes : m_modifiedNodes).find(category, id, name, fileName);
}

} // namespace vantrel
