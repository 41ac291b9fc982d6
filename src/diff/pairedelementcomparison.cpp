#include "diff/diffcomparator.h"

#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <libxml/tree.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace vantrel {

namespace {

// A text column as a result row holds it: none for a null or a number.
std::optional<QString> textColumn(sqlite3_stmt *statement, int column)
{
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL || type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return std::nullopt;
    return DiffDatabase::columnText(statement, column);
}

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

namespace {

// A partner key: its parts in UTF-8, each ended by a NUL, which no name or
// id holds.
void appendKeyPart(QByteArray &key, const char *text, qsizetype size)
{
    key.append(text, size);
    key += '\0';
}

void appendKeyPart(QByteArray &key, sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    appendKeyPart(key, text, sqlite3_column_bytes(statement, column));
}

} // namespace

void DiffComparator::readPartners()
{
    const QMutexLocker locker(&m_partnerLock);
    if (m_partnersRead)
        return;
    // The first pair in row order answers a key; a null never meets "=".
    m_db.forEachRow(QStringLiteral("SELECT Original.SourceFile, Original.Category, Original.Name, Original.FMP_ID, "
                                   "Original.FMP_ID_Parent, Modified.Name, Modified.FMP_ID FROM Original,Modified "
                                   "WHERE Original.K_ID = Modified.P_ID ORDER BY Original.rowid;"),
        {}, [this](sqlite3_stmt *s) {
            for (int c = 0; c < 3; ++c) {
                if (DiffDatabase::columnIsNull(s, c))
                    return true;
            }
            const PartnerNames names { textColumn(s, 5), textColumn(s, 6) };
            QByteArray key;
            const auto add = [&](int column, PartnerKey kind) {
                appendKeyPart(key, s, column);
                QHash<QByteArray, PartnerNames> &partners = m_partners[int(kind)];
                if (!partners.contains(key))
                    partners.insert(key, names);
            };
            appendKeyPart(key, s, 0);
            appendKeyPart(key, s, 1);
            add(2, PartnerKey::Name);
            if (DiffDatabase::columnIsNull(s, 3))
                return true;
            add(3, PartnerKey::IdAndName);
            if (!DiffDatabase::columnIsNull(s, 4))
                add(4, PartnerKey::IdNameAndParent);
            return true;
        });
    m_partnersRead = true;
}

std::optional<DiffComparator::PartnerNames> DiffComparator::partnerOf(PartnerKey key, const QString &fileName,
    const QString &category, const QString &name, const QString &id, const QString &parentId)
{
    if (!m_partnersRead)
        readPartners();
    QByteArray lookUp;
    const auto part = [&lookUp](const QString &text) {
        const QByteArray utf8 = text.toUtf8();
        appendKeyPart(lookUp, utf8.constData(), utf8.size());
    };
    part(fileName);
    part(category);
    part(name);
    if (key != PartnerKey::Name)
        part(id);
    if (key == PartnerKey::IdNameAndParent)
        part(parentId);
    const QHash<QByteArray, PartnerNames> &partners = m_partners[int(key)];
    const auto found = partners.constFind(lookUp);
    if (found == partners.constEnd())
        return std::nullopt;
    return *found;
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
    // Alike trees are written out alike; others are compared as text.
    if (origRoot.sameTreeAs(modified->rootElement()))
        return j;
    j.modifiedText = modified->xmlStringUtf8(EditableXmlPrettyPrint);
    if (original->xmlStringUtf8(EditableXmlPrettyPrint) != j.modifiedText) {
        j.original = original;
        j.modified = modified;
    }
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
    // judgePairTexts normalised it already.
    remapReferences(j.original->rootElement(), *file1);
    if (j.original->rootElement().sameTreeAs(j.modified->rootElement())) {
        // Alike trees have equal texts: only a row for a new name or id
        // shows them.
        if (item.hasChangeFlag())
            item.xmlCodeRemappedOrig = item.xmlCodeRemappedMod = QString::fromUtf8(j.modifiedText);
        return;
    }
    const QByteArray remapped = j.original->xmlStringUtf8(EditableXmlPrettyPrint);
    item.xmlCodeRemappedOrig = QString::fromUtf8(remapped);
    item.xmlCodeRemappedMod = QString::fromUtf8(j.modifiedText);
    if (remapped != j.modifiedText)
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
    remapReferences(root, fileName);
}

void DiffComparator::remapReferences(const EditableXmlNode &root, const QString &fileName)
{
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
        const auto partner = partnerOf(PartnerKey::IdAndName, fileName, category,
            nameAttr.stringValue().value_or(QString()), idAttr.stringValue().value_or(QString()));
        if (!partner)
            continue;
        idAttr.setStringValue(partner->id.value_or(QString()));
        nameAttr.setStringValue(partner->name.value_or(QString()));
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
    const auto partner = partnerOf(PartnerKey::IdAndName, fileName, QStringLiteral("Table"),
        nameAttr.stringValue().value_or(QString()), idAttr.stringValue().value_or(QString()));
    if (!partner)
        return;
    idAttr.setStringValue(partner->id.value_or(QString()));
    nameAttr.setStringValue(partner->name.value_or(QString()));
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
        = partnerOf(PartnerKey::IdNameAndParent, fileName, QStringLiteral("Field"), name, id, parentId);
    if (!partner || !partner->id || !partner->name)
        return;
    if (const EditableXmlNode attr = attributeNamed(field, "id"))
        attr.setStringValue(*partner->id);
    if (const EditableXmlNode attr = attributeNamed(field, "name"))
        attr.setStringValue(*partner->name);
}

void DiffComparator::remapReferencesByName(
    const QString &fileName, const QString &category, const EditableXmlNodeList &nodes)
{
    for (const EditableXmlNode &node : nodes) {
        const auto value = node.stringValue();
        if (!value)
            continue;
        if (const auto partner = partnerOf(PartnerKey::Name, fileName, category, *value))
            node.setStringValue(partner->name.value_or(QString()));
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
            = partnerOf(PartnerKey::Name, fileName, category, nameAttr.stringValue().value_or(QString())))
            nameAttr.setStringValue(partner->name.value_or(QString()));
    }
}

namespace {

// A folder's text holds its members' texts, which can be whole scripts; it
// is compared by its start tag alone (see withoutFolderMembers), so only
// that much is read.
QString folderStartTag(const QString &column)
{
    const QString end = QStringLiteral("instr(%1, '>')").arg(column);
    return QStringLiteral("CASE WHEN substr(%1, 1, 7) IN ('<Group ', '<Group>') AND %2 > 1 AND substr(%1, %2 - 1, 1) "
                          "!= '/' THEN substr(%1, 1, %2) ELSE %1 END")
        .arg(column, end);
}

} // namespace

std::vector<DiffComparator::PairBatch> DiffComparator::pairBatches(const QString &category, XMLQueryType code)
{
    std::vector<PairBatch> batches;
    for (MatchType match : { MatchType::NameAndIDMatch, MatchType::NameMatch, MatchType::IDMatch }) {
        // A pair of equal texts is unchanged and is left in the database; the
        // digests tell most of them apart without reading their texts.
        QList<PairedElementRow> rows = recordDump(
            QStringLiteral("SELECT Original.P_ID as pid1, Original.Name as name1, Original.FMP_ID as id1, "
                           "Original.SourceFile as file1, ")
                + folderStartTag(QStringLiteral("Original.EntireXML"))
                + QStringLiteral(
                    " as xml1, Modified.Name as name2, Modified.FMP_ID as id2, Modified.SourceFile as file2, ")
                + folderStartTag(QStringLiteral("Modified.EntireXML"))
                + QStringLiteral(
                    " as xml2 FROM Original,Modified WHERE Original.K_ID = Modified.P_ID AND Original.Resolution = ? "
                    "AND Original.Category = ? AND (Original.EntireHash IS NOT Modified.EntireHash OR "
                    "Original.EntireXML IS NOT Modified.EntireXML) ORDER BY Original.rowid;"),
            { matchTypeLabel(match), category });
        batches.push_back(PairBatch { category, code, match, std::move(rows), {} });
    }
    return batches;
}

bool DiffComparator::judgeBatches(std::vector<PairBatch> &batches, const std::function<bool()> &cancelled)
{
    struct Task {
        PairBatch *batch;
        PairedElementRow *row;
        PairJudgement *judgement;
        qsizetype size;
    };
    std::vector<Task> tasks;
    for (PairBatch &batch : batches) {
        batch.judgements.assign(std::size_t(batch.rows.size()), PairJudgement());
        PairedElementRow *rows = batch.rows.data();
        for (qsizetype i = 0; i < batch.rows.size(); ++i) {
            const qsizetype size = rows[i].value(QStringLiteral("xml1")).toString().size()
                + rows[i].value(QStringLiteral("xml2")).toString().size();
            tasks.push_back(Task { &batch, &rows[i], &batch.judgements[std::size_t(i)], size });
        }
    }
    if (tasks.empty())
        return !(cancelled && cancelled());
    // The largest first, so that no long pair is left to the end alone.
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task &a, const Task &b) { return a.size > b.size; });
    m_originalNodes.prepare();
    m_modifiedNodes.prepare();
    std::atomic<bool> stopped { false };
    const auto stop = [&] {
        if (!stopped && cancelled && cancelled())
            stopped = true;
        return stopped.load();
    };
    // Each pair in its own slot. A pair is remapped once the partners are
    // read, which happens meanwhile on a thread of its own (nothing else
    // uses the database until the rows are made); until then its remapping
    // waits for a second round. The texts and trees go once used.
    const auto remap = [this](const Task &task) {
        remapPairTexts(*task.judgement, *task.row);
        task.judgement->original.reset();
        task.judgement->modified.reset();
        task.judgement->modifiedText.clear();
    };
    std::vector<char> waiting(tasks.size(), 0);
    {
        std::jthread partnerReader([this] { readPartners(); });
        Dispatch::concurrentForEach(tasks.size(), [&](std::size_t t) {
            if (stop())
                return;
            const Task &task = tasks[t];
            *task.judgement = judgePairTexts(*task.row, task.batch->code, task.batch->category);
            task.row->remove(QStringLiteral("xml1"));
            task.row->remove(QStringLiteral("xml2"));
            if (m_partnersRead)
                remap(task);
            else
                waiting[t] = 1;
        });
    }
    std::vector<std::size_t> second;
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        if (waiting[t])
            second.push_back(t);
    }
    Dispatch::concurrentForEach(second.size(), [&](std::size_t i) {
        if (!stop())
            remap(tasks[second[i]]);
    });
    return !stopped;
}

DiffBrowserItemList DiffComparator::batchResultItems(PairBatch &batch)
{
    DiffBrowserItemList items;
    for (qsizetype i = 0; i < batch.rows.size(); ++i) {
        if (DiffBrowserItemPtr item
            = finishPairJudgement(batch.judgements[std::size_t(i)], batch.rows[i], batch.category, batch.match))
            items.append(item);
    }
    qCDebug(lcDiff).noquote() << "  -" << batch.category
                              << QStringLiteral("edited (") + matchTypeLabel(batch.match) + QStringLiteral("):")
                              << items.size();
    return items;
}

DiffBrowserItemList DiffComparator::pairedResultItems(const QString &category, XMLQueryType code, MatchType match)
{
    std::vector<PairBatch> batches = pairBatches(category, code);
    std::erase_if(batches, [match](const PairBatch &batch) { return batch.match != match; });
    judgeBatches(batches);
    return batches.empty() ? DiffBrowserItemList() : batchResultItems(batches.front());
}

DiffBrowserItemList DiffComparator::categoryResultItems(const QString &category, XMLQueryType code)
{
    std::vector<PairBatch> batches = pairBatches(category, code);
    judgeBatches(batches);
    DiffBrowserItemList items;
    for (PairBatch &batch : batches)
        items.append(batchResultItems(batch));
    items.append(unpairedResultItems(category, code));
    return items;
}

DiffBrowserItemList DiffComparator::unpairedResultItems(const QString &category, XMLQueryType code)
{
    DiffBrowserItemList items;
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
