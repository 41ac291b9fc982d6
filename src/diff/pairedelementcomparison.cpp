#include "diff/diffcomparator.h"

#include "model/rawxml.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"

#include <libxml/tree.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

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

// The element's attribute of that name and no namespace, as "./@name"
// selects it, or a null node.
EditableXmlNode attributeNamed(const EditableXmlNode &element, const char *name)
{
    if (!element || element.raw()->type != XML_ELEMENT_NODE)
        return {};
    const xmlAttr *a = rawxml::attribute(element.raw(), name);
    return a ? element.handleOn(reinterpret_cast<_xmlNode *>(const_cast<xmlAttr *>(a))) : EditableXmlNode();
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
QByteArray withoutFolderMembers(const QByteArray &xml)
{
    if (!xml.startsWith("<Group ") && !xml.startsWith("<Group>"))
        return xml;
    // The text was written by libxml2, which escapes ">" in attribute values.
    const qsizetype end = xml.indexOf('>');
    if (end < 0 || xml.at(end - 1) == '/')
        return xml;
    return xml.left(end + 1) + "</Group>";
}

// An element's text in UTF-8, as a row holds it (text or UTF-8 bytes).
std::optional<QByteArray> utf8Text(const SqlRow &row, const char *key)
{
    const auto it = row.constFind(QLatin1String(key));
    if (it == row.constEnd())
        return std::nullopt;
    if (it->typeId() == QMetaType::QString)
        return it->toString().toUtf8();
    if (it->typeId() == QMetaType::QByteArray)
        return it->toByteArray();
    return std::nullopt;
}

} // namespace

namespace {

// The display texts normalizeDiffElement blanks, found in one walk: what
// "descendant-or-self::Step/StepText[../*[not(self::StepText)]]",
// ".//Calculation[following-sibling::*[1][self::DisplayCalculation]]" and
// ".//FieldObj/Name" select from the root. Blanking one of them takes only
// nodes below it out of the tree, so finding them all first selects what
// the expressions would, one after another; what is blanked below a blanked
// node is out of the tree by then.
EditableXmlNodeList displayTexts(const EditableXmlNode &root)
{
    EditableXmlNodeList texts;
    root.forEachElement([&](_xmlNode *node) {
        const _xmlNode *parent = node->parent;
        if (node == root.raw() || node->ns)
            return;
        if (rawxml::namedWithoutNamespace(node, "StepText") && rawxml::namedWithoutNamespace(parent, "Step")) {
            for (const _xmlNode *sibling = parent->children; sibling; sibling = sibling->next) {
                if (sibling->type == XML_ELEMENT_NODE && !rawxml::namedWithoutNamespace(sibling, "StepText")) {
                    texts.append(root.handleOn(node));
                    break;
                }
            }
        } else if (rawxml::namedWithoutNamespace(node, "Calculation")) {
            const _xmlNode *next = node->next;
            while (next && next->type != XML_ELEMENT_NODE)
                next = next->next;
            if (rawxml::namedWithoutNamespace(next, "DisplayCalculation"))
                texts.append(root.handleOn(node));
        } else if (rawxml::namedWithoutNamespace(node, "Name") && parent != root.raw() && rawxml::namedWithoutNamespace(parent, "FieldObj")) {
            texts.append(root.handleOn(node));
        }
    });
    return texts;
}

} // namespace

void normalizeDiffElement(const EditableXmlNode &root)
{
    if (!root)
        return;
    // A text is compared, not how it is written.
    root.mergeCDataIntoText();
    // Display texts are blanked only where their structured form stays beside
    // them: a step's own elements, a calculation's chunk list. The references
    // in those are remapped and compared, so a renamed field does not count
    // as a change while an edited calculation or step still does.
    for (const EditableXmlNode &text : displayTexts(root))
        text.setStringValue(QString());
    blankAttribute(root, "Theme", QStringLiteral("./@internalName"));
    blankAttribute(root, "Group", QStringLiteral("./@groupCollapsed"));
    // A folder's members are compared as elements of their own.
    if (root.name() == QLatin1String("Group"))
        root.replaceChildren({});
}

namespace {

// The two texts of a pair that together reach this size are converted for
// display at once; below it a thread's start costs more than it saves.
constexpr qsizetype kConvertTogetherBytes = 1 << 20;

// A partner key: its parts in UTF-8, each ended by a NUL, which no name or
// id holds.
void appendKeyPart(std::string &key, const char *text, std::size_t size)
{
    key.append(text, size);
    key += '\0';
}

void appendKeyPart(std::string &key, sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    appendKeyPart(key, text ? text : "", std::size_t(sqlite3_column_bytes(statement, column)));
}

} // namespace

void DiffComparator::readPartners(bool beside)
{
    const QMutexLocker locker(&m_partnerLock);
    if (m_partnersRead)
        return;
    // The first pair in row order answers a key; a null never meets "=".
    const char *const partnersQuery
        = "SELECT Original.SourceFile, Original.Category, Original.Name, Original.FMP_ID, Original.FMP_ID_Parent, "
          "Modified.Name, Modified.FMP_ID FROM Original,Modified WHERE Original.K_ID = Modified.P_ID ORDER BY "
          "Original.rowid;";
    const char *const countQuery = "SELECT COUNT(*) FROM Original WHERE K_ID IS NOT NULL;";
    const auto add = [this](sqlite3_stmt *s) {
        for (int c = 0; c < 3; ++c) {
            if (DiffDatabase::columnIsNull(s, c))
                return true;
        }
        const PartnerNames names { textColumn(s, 5), textColumn(s, 6) };
        std::string key;
        const auto add = [&](int column, PartnerKey kind) {
            appendKeyPart(key, s, column);
            m_partners[int(kind)].try_emplace(key, names);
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
    };
    const auto reserve = [this](qint64 pairs) {
        for (auto &partners : m_partners)
            partners.reserve(std::size_t(std::max<qint64>(pairs, 0)));
    };
    if (!beside) {
        reserve(m_db.queryInteger(QString::fromLatin1(countQuery)));
        m_db.forEachRow(QString::fromLatin1(partnersQuery), {}, add);
        m_partnersRead = true;
        return;
    }
    // Beside the statements of another thread: only on a connection that
    // serialises its calls, and with statements of its own, so nothing of
    // the database object is touched. Whatever fails is left to the reading
    // on the run's thread, which reports it.
    sqlite3 *db = m_db.handle();
    if (!db || !sqlite3_db_mutex(db))
        return;
    const auto run = [db](const char *query, const std::function<bool(sqlite3_stmt *)> &row) {
        sqlite3_stmt *s = nullptr;
        int rc = sqlite3_prepare_v2(db, query, -1, &s, nullptr);
        if (rc == SQLITE_OK && s) {
            while ((rc = sqlite3_step(s)) == SQLITE_ROW && row(s)) { }
        }
        sqlite3_finalize(s);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    };
    qint64 pairs = 0;
    run(countQuery, [&pairs](sqlite3_stmt *s) {
        pairs = sqlite3_column_int64(s, 0);
        return false;
    });
    reserve(pairs);
    if (run(partnersQuery, add)) {
        m_partnersRead = true;
    } else {
        for (auto &partners : m_partners)
            partners.clear();
    }
}

std::optional<DiffComparator::PartnerNames> DiffComparator::partnerOf(PartnerKey key, const QString &fileName,
    const QString &category, const QString &name, const QString &id, const QString &parentId)
{
    if (!m_partnersRead)
        readPartners();
    std::string lookUp;
    const auto part = [&lookUp](const QString &text) {
        const QByteArray utf8 = text.toUtf8();
        appendKeyPart(lookUp, utf8.constData(), std::size_t(utf8.size()));
    };
    part(fileName);
    part(category);
    part(name);
    if (key != PartnerKey::Name)
        part(id);
    if (key == PartnerKey::IdNameAndParent)
        part(parentId);
    const auto &partners = m_partners[int(key)];
    const auto found = partners.find(lookUp);
    if (found == partners.end())
        return std::nullopt;
    return found->second;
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
    auto xml1 = utf8Text(row, "xml1"), xml2 = utf8Text(row, "xml2");
    if (!file1 || !xml1 || !xml2)
        return j;
    item.fileName = *file1;
    xml1 = withoutFolderMembers(*xml1);
    xml2 = withoutFolderMembers(*xml2);
    if (*xml1 == *xml2) {
        j.unchanged = true;
        return j;
    }
    const auto original = parseEditableXMLUtf8(*xml1);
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
    const auto modified = parseEditableXMLUtf8(*xml2);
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

namespace {
QSet<QString> keptReferences(const EditableXmlNode &root);
} // namespace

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
    // judgePairTexts normalised it already. A reference that the modified
    // side still holds as the original did has not followed its target's
    // rename there: rewritten, it would read as a change nobody made.
    remapReferences(j.original->rootElement(), *file1, keptReferences(j.modified->rootElement()));
    if (j.original->rootElement().sameTreeAs(j.modified->rootElement())) {
        // Alike trees have equal texts: only a row for a new name or id
        // shows them.
        if (item.hasChangeFlag())
            item.xmlCodeRemappedOrig = item.xmlCodeRemappedMod = QString::fromUtf8(j.modifiedText);
        return;
    }
    const QByteArray remapped = j.original->xmlStringUtf8(EditableXmlPrettyPrint);
    // The texts of a long element (a menu of thousands of items) are
    // converted at once.
    const auto convert = [&](std::size_t side) {
        if (side == 0)
            item.xmlCodeRemappedOrig = QString::fromUtf8(remapped);
        else
            item.xmlCodeRemappedMod = QString::fromUtf8(j.modifiedText);
    };
    if (remapped.size() + j.modifiedText.size() >= kConvertTogetherBytes) {
        Dispatch::concurrentForEach(2, convert);
    } else {
        convert(0);
        convert(1);
    }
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
constexpr const char *kRemappedElements[] = { "Script", "Group", "Layout", "ValueList", "PrivilegeSet",
    "CustomMenuSet", "Theme", "BaseTable", "Field", "CustomMenu", "FileReference", "Table" };
constexpr std::size_t kRemappedElementCount = std::size(kRemappedElements);

struct RemapTargets {
    // ".//Name" for each element name asked, in document order.
    EditableXmlNodeList elements[kRemappedElementCount];
    EditableXmlNodeList customFunctionChunks; // .//Chunk[@type='CustomFunctionRef']
    EditableXmlNodeList relationshipSides; // .//LeftTable | .//RightTable
    EditableXmlNodeList privilegeSetAttributes; // .//@privilegeSet
    EditableXmlNodeList tableAttributes; // .//@table

    const EditableXmlNodeList &named(const char *name) const
    {
        for (std::size_t i = 0; i < kRemappedElementCount; ++i) {
            if (std::strcmp(kRemappedElements[i], name) == 0)
                return elements[i];
        }
        static const EditableXmlNodeList none;
        return none;
    }
};

// The key of a reference by id and name: element name, id, name and, for a
// field, its table occurrence.
QString referenceKey(const EditableXmlNode &element)
{
    QString key = element.name().value_or(QString());
    for (const char *attribute : { "id", "name", "table" })
        key += QChar(0) + attributeNamed(element, attribute).stringValue().value_or(QString());
    return key;
}

// The references by id and name below `root` of the kinds the remapping
// rewrites.
QSet<QString> keptReferences(const EditableXmlNode &root)
{
    QSet<QString> kept;
    root.forEachElement([&](_xmlNode *raw) {
        if (raw == root.raw() || raw->ns)
            return;
        const char *name = reinterpret_cast<const char *>(raw->name);
        if (std::none_of(std::begin(kRemappedElements), std::end(kRemappedElements),
                [&](const char *remapped) { return std::strcmp(remapped, name) == 0; }))
            return;
        const EditableXmlNode element = root.handleOn(raw);
        if (attributeNamed(element, "id") && attributeNamed(element, "name"))
            kept.insert(referenceKey(element));
    });
    return kept;
}

RemapTargets remapTargets(const EditableXmlNode &root)
{
    RemapTargets targets;
    root.forEachElement([&](_xmlNode *raw) {
        const EditableXmlNode element = root.handleOn(raw);
        if (const EditableXmlNode attribute = attributeNamed(element, "privilegeSet"))
            targets.privilegeSetAttributes.append(attribute);
        if (const EditableXmlNode attribute = attributeNamed(element, "table"))
            targets.tableAttributes.append(attribute);
        if (raw == root.raw() || raw->ns)
            return;
        const char *name = reinterpret_cast<const char *>(raw->name);
        if (std::strcmp(name, "LeftTable") == 0 || std::strcmp(name, "RightTable") == 0) {
            targets.relationshipSides.append(element);
        } else if (std::strcmp(name, "Chunk") == 0) {
            if (const EditableXmlNode type = attributeNamed(element, "type");
                type && type.stringValue() == QLatin1String("CustomFunctionRef"))
                targets.customFunctionChunks.append(element);
        } else {
            for (std::size_t i = 0; i < kRemappedElementCount; ++i) {
                if (std::strcmp(kRemappedElements[i], name) == 0) {
                    targets.elements[i].append(element);
                    break;
                }
            }
        }
    });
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

void DiffComparator::remapReferences(const EditableXmlNode &root, const QString &fileName, const QSet<QString> &kept)
{
    const RemapTargets targets = remapTargets(root);
    const auto byIdAndName = [&](const char *category, const char *element) {
        remapReferencesByIDAndName(fileName, QLatin1String(category), targets.named(element), kept);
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
    remapFieldReferences(targets.named("Field"), fileName, kept);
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
    const QString &fileName, const QString &category, const EditableXmlNodeList &nodes, const QSet<QString> &kept)
{
    for (const EditableXmlNode &node : nodes) {
        const EditableXmlNode idAttr = attributeNamed(node, "id");
        const EditableXmlNode nameAttr = attributeNamed(node, "name");
        if (!idAttr || !nameAttr || (!kept.isEmpty() && kept.contains(referenceKey(node))))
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

void DiffComparator::remapFieldReferences(
    const EditableXmlNodeList &fields, const QString &fileName, const QSet<QString> &kept)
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
        if (!kept.isEmpty() && kept.contains(referenceKey(field)))
            continue;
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

// Reads the texts of one table's elements row by row. A folder's text holds
// its members' texts, which can be whole scripts; it is compared by its start
// tag alone (see withoutFolderMembers), so only that much of it is read.
class ElementTextReader
{
public:
    ElementTextReader(sqlite3 *db, const char *table)
        : m_db(db)
        , m_table(table)
    { }
    ~ElementTextReader()
    {
        if (m_blob)
            sqlite3_blob_close(m_blob);
    }
    ElementTextReader(const ElementTextReader &) = delete;
    ElementTextReader &operator=(const ElementTextReader &) = delete;

    // None when the row has no text (null, a number) or cannot be read.
    std::optional<QByteArray> text(qint64 rowid)
    {
        if (!moveTo(rowid))
            return std::nullopt;
        const int size = sqlite3_blob_bytes(m_blob);
        QByteArray read;
        if (!readUpTo(read, std::min(size, 7)))
            return std::nullopt;
        if (read == "<Group " || read == "<Group>") {
            // Up to the first ">"; libxml2 escapes the ones in values.
            qsizetype end = read.indexOf('>');
            for (int step = 256; end < 0 && read.size() < size; step *= 2) {
                const qsizetype from = read.size();
                if (!readUpTo(read, std::min<qsizetype>(size, read.size() + step)))
                    return std::nullopt;
                end = read.indexOf('>', from);
            }
            if (end >= 0 && read.at(end - 1) != '/')
                return read.left(end + 1);
        }
        if (!readUpTo(read, size))
            return std::nullopt;
        return read;
    }

private:
    bool moveTo(qint64 rowid)
    {
        if (m_blob && sqlite3_blob_reopen(m_blob, rowid) == SQLITE_OK)
            return true;
        // A failed move leaves the handle unusable.
        if (m_blob)
            sqlite3_blob_close(m_blob);
        m_blob = nullptr;
        if (sqlite3_blob_open(m_db, "main", m_table, "EntireXML", rowid, 0, &m_blob) == SQLITE_OK)
            return true;
        if (m_blob)
            sqlite3_blob_close(m_blob);
        m_blob = nullptr;
        return false;
    }
    // Extends `read` to the first `size` bytes of the text.
    bool readUpTo(QByteArray &read, qsizetype size)
    {
        const qsizetype from = read.size();
        if (size <= from)
            return true;
        read.resize(size);
        return sqlite3_blob_read(m_blob, read.data() + from, int(size - from), int(from)) == SQLITE_OK;
    }

    sqlite3 *m_db;
    const char *m_table;
    sqlite3_blob *m_blob = nullptr;
};

} // namespace

std::vector<DiffComparator::PairBatch> DiffComparator::pairBatches(const QString &category, XMLQueryType code)
{
    std::vector<PairBatch> batches;
    ElementTextReader originalTexts(m_db.handle(), "Original");
    ElementTextReader modifiedTexts(m_db.handle(), "Modified");
    for (MatchType match : { MatchType::NameAndIDMatch, MatchType::NameMatch, MatchType::IDMatch }) {
        // A pair of equal texts is unchanged and is left in the database; the
        // digests tell most of them apart without reading their texts.
        QList<PairedElementRow> rows = recordDump(
            QStringLiteral("SELECT Original.P_ID as pid1, Original.Name as name1, Original.FMP_ID as id1, "
                           "Original.SourceFile as file1, Original.rowid as row1, Modified.Name as name2, "
                           "Modified.FMP_ID as id2, Modified.SourceFile as file2, Modified.rowid as row2 FROM "
                           "Original,Modified WHERE Original.K_ID = Modified.P_ID AND Original.Resolution = ? AND "
                           "Original.Category = ? AND (Original.EntireHash IS NOT Modified.EntireHash OR "
                           "Original.EntireXML IS NOT Modified.EntireXML) ORDER BY Original.rowid;"),
            { matchTypeLabel(match), category });
        // The texts as UTF-8, as they are stored.
        for (PairedElementRow &row : rows) {
            const QString rowKeys[] = { QStringLiteral("row1"), QStringLiteral("row2") };
            const QString textKeys[] = { QStringLiteral("xml1"), QStringLiteral("xml2") };
            ElementTextReader *readers[] = { &originalTexts, &modifiedTexts };
            for (int side = 0; side < 2; ++side) {
                const QVariant rowid = row.take(rowKeys[side]);
                if (const auto text = readers[side]->text(rowid.toLongLong()))
                    row.insert(textKeys[side], *text);
            }
        }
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
            const qsizetype size = rows[i].value(QStringLiteral("xml1")).toByteArray().size()
                + rows[i].value(QStringLiteral("xml2")).toByteArray().size();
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
    // The partners are read first, so that the remappings only read them;
    // then each pair in its own slot, its texts and trees let go once used.
    readPartners();
    const auto remap = [this](const Task &task) {
        remapPairTexts(*task.judgement, *task.row);
        task.judgement->original.reset();
        task.judgement->modified.reset();
        task.judgement->modifiedText.clear();
    };
    Dispatch::concurrentForEach(tasks.size(), [&](std::size_t t) {
        if (stop())
            return;
        const Task &task = tasks[t];
        *task.judgement = judgePairTexts(*task.row, task.batch->code, task.batch->category);
        task.row->remove(QStringLiteral("xml1"));
        task.row->remove(QStringLiteral("xml2"));
        remap(task);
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
