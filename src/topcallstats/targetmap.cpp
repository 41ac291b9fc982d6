/*
 * Splits TopCallStats target strings into parts, resolves the ids in them to report elements and
 * renders readable targets. buildTargetMap makes one TargetMapLine for each unique target. It
 * first prepares, one after another, the TargetElementIndex sections each file needs, then
 * dereferences every line concurrently, filling each part's node and name and the line's
 * dictionary. sectionWord decides, for English and Italian section words, whether an id is looked
 * up. m_targetMapByTargetId then links a log line's target text id to its TargetMapLine.
 */
#include "topcallstats/targetmap.h"

#include "model/textcompare.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/logging.h"
#include "topcallstats/targetelementindex.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace vantrel {

namespace {

const QString kPrefix = QStringLiteral("FMP_Target_");
const QString kFileNameKey = QStringLiteral("FMP_Target_FileName");
const QString kDereferenced = QStringLiteral("_DEREFERENCED");
const QString kSeparator = QStringLiteral("::");

using Section = TargetElementIndex::Section;

// Only lookUp leads to a search. The other rules differ only in what they log.
enum class Rule {
    lookUp, // an element of the report
    noKnownRule, // logged as having no known rule
    noRule, // logged as having no rule
    silent, // nothing to look up, nothing logged
    unknown, // an unknown section, logged as an issue
};

struct SectionWord {
    Rule rule;
    Section section;
    bool folderPath; // the display name is the folder path
};

// The section words the server writes, in English and in Italian.
SectionWord sectionWord(const QString &key)
{
    struct Entry {
        const char *english;
        const char *italian;
        SectionWord word;
    };
    // A null Italian word registers the English key alone. Every non-lookUp entry carries
    // Section::count, which is never searched.
    static const Entry entries[] = {
        { "field definitions", "definizioni campi", { Rule::lookUp, Section::field, false } },
        { "file reference", "riferimento file", { Rule::lookUp, Section::fileReference, false } },
        { "layout", "formato", { Rule::lookUp, Section::layout, true } },
        { "script", "script", { Rule::lookUp, Section::script, true } },
        { "table", "tabella", { Rule::lookUp, Section::table, false } },
        { "theme", "tema", { Rule::lookUp, Section::theme, false } },
        { "value list", "lista valori", { Rule::lookUp, Section::valueList, false } },
        { "global function", "funzione globale", { Rule::noKnownRule, Section::count, false } },
        { "globals", "globali", { Rule::noKnownRule, Section::count, false } },
        { "base directory", "directory di base", { Rule::noKnownRule, Section::count, false } },
        { "library", "libreria", { Rule::silent, Section::count, false } },
        { "privileges", "privilegi", { Rule::noRule, Section::count, false } },
        { "containers", "contenitori", { Rule::noRule, Section::count, false } },
        { "custom menu", "menu personalizzati", { Rule::noRule, Section::count, false } },
        { "custom menu set", "set menu personalizzati", { Rule::noRule, Section::count, false } },
        { "field index", "indice campi", { Rule::noRule, Section::count, false } },
        { "file status", "stato file", { Rule::noRule, Section::count, false } },
        { "font", "ITALIAN EQUIVALENT UNKNOWN", { Rule::noRule, Section::count, false } },
        { "master record list", "lista record master", { Rule::noRule, Section::count, false } },
        { "records", "record", { Rule::noRule, Section::count, false } },
        { "relationship", nullptr, { Rule::noRule, Section::count, false } },
        { "table occurrence", nullptr, { Rule::noRule, Section::count, false } },
    };
    // The function-local static is built once under the language's thread-safe initialisation,
    // which matters because dereferenceTargetMapLine reaches it from concurrent tasks.
    static const QHash<QString, SectionWord> byKey = [] {
        QHash<QString, SectionWord> map;
        for (const Entry &entry : entries) {
            map.insert(kPrefix + QString::fromUtf8(entry.english), entry.word);
            if (entry.italian)
                map.insert(kPrefix + QString::fromUtf8(entry.italian), entry.word);
        }
        return map;
    }();
    // A key absent from the table, such as an unexpected language, becomes unknown and is logged
    // as an issue.
    return byKey.value(key, SectionWord { Rule::unknown, Section::count, false });
}

// The key of a part as the dictionary stores it: a repeated section gains
// its position.
QString storedKey(const TargetPart &part, qsizetype position, const QSet<QString> &earlier)
{
    // The first occurrence keeps the plain key. With parts [file, script(5), script(7)], the part
    // at position 2 is stored as "FMP_Target_script#2".
    return earlier.contains(part.key) ? part.key + QLatin1Char('#') + QString::number(position) : part.key;
}

// The display name of a found element: its name, or for scripts and layouts
// the names of its folders, outermost first, and its own, joined with "/".
QString dereferencedElementName(const XmlNode &node, bool folderPath)
{
    QString name = attributeValue(node, "name");
    if (!folderPath)
        return name;
    // Every Group ancestor is prepended in turn, so Group "A" holding Group "B" holding script
    // "Run" gives "A/B/Run". An element without a name attribute gives whatever attributeValue
    // returns for it.
    for (XmlNode parent = node.parent(); !parent.isNull(); parent = parent.parent()) {
        if (parent.isElement() && parent.hasName("Group"))
            name = attributeValue(parent, "name") + QLatin1Char('/') + name;
    }
    return name;
}

// The table id a field part looks in: the nearest table part before it in
// the same language, else the first one after it.
QString tableIdForField(const QList<TargetPart> &parts, qsizetype position)
{
    // An Italian field part pairs only with an Italian table part, and any other field key pairs
    // with the English one.
    const QString tableKey = parts.at(position).key == QLatin1String("FMP_Target_definizioni campi")
        ? QStringLiteral("FMP_Target_tabella")
        : QStringLiteral("FMP_Target_table");
    auto idAt = [&](qsizetype i) -> std::optional<QString> {
        if (parts.at(i).key != tableKey)
            return std::nullopt;
        const std::optional<qint64> id = targetElementIdentifier(parts.at(i).value);
        // A table part whose value is not an id yields an empty string rather than nullopt. That
        // still ends the search, so the field is not looked up.
        return id ? std::optional<QString>(QString::number(*id)) : std::optional<QString>(QString());
    };
    // The search stops at 1 because position 0 always holds the file name.
    for (qsizetype i = position - 1; i >= 1; --i) {
        if (const std::optional<QString> id = idAt(i))
            return *id;
    }
    for (qsizetype i = position + 1; i < parts.size(); ++i) {
        if (const std::optional<QString> id = idAt(i))
            return *id;
    }
    // No table part at all gives the empty text, and the caller then skips the field.
    return QString();
}

// The parts under their stored keys, with "FMP_TargetMAP".
QMap<QString, QString> dictionaryForParts(const QList<TargetPart> &parts)
{
    QMap<QString, QString> dictionary;
    QStringList keys;
    QSet<QString> seen;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString key = storedKey(parts.at(i), i, seen);
        // The raw key is marked only after its stored key is made, so the first occurrence is
        // stored without a position suffix.
        seen.insert(parts.at(i).key);
        dictionary.insert(key, parts.at(i).value);
        keys.append(key);
    }
    // "FMP_TargetMAP" lists the stored keys in part order, joined by "::", which keeps the order
    // the QMap itself loses.
    dictionary.insert(QStringLiteral("FMP_TargetMAP"), keys.join(kSeparator));
    return dictionary;
}

} // namespace

QList<TargetPart> targetPartsForTarget(const QString &target)
{
    QList<TargetPart> parts;
    // split always returns at least one piece, so first() is defined even for an empty target.
    const QStringList pieces = target.split(kSeparator);
    parts.append(TargetPart { kFileNameKey, pieces.first(), {}, {} });
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        // "Sales::script(5)::globals" gives a file part "Sales", FMP_Target_script = "5" and
        // FMP_Target_globals = "TRUE". "layout(12)" splits into "layout", "12" and "".
        if (piece.contains(QLatin1Char('(')) && piece.contains(QLatin1Char(')'))) {
            static const QRegularExpression brackets(QStringLiteral("[()]"));
            const QStringList cut = piece.split(brackets);
            // A piece with more or fewer brackets than one pair does not split into three and is
            // dropped without trace.
            if (cut.size() != 3)
                continue;
            parts.append(TargetPart { kPrefix + cut.at(0), cut.at(1), {}, {} });
        } else {
            parts.append(TargetPart { kPrefix + piece, QStringLiteral("TRUE"), {}, {} });
        }
    }
    return parts;
}

QMap<QString, QString> targetElementDictionaryForTarget(const QString &target)
{
    return dictionaryForParts(targetPartsForTarget(target));
}

std::optional<qint64> targetElementIdentifier(const QString &value)
{
    // The flag values of pieces without brackets are never ids. Any other value is left to
    // parseStrictInteger.
    if (value == QLatin1String("TRUE") || value == QLatin1String("FALSE"))
        return std::nullopt;
    return parseStrictInteger(value);
}

QString remappedTargetPart(const TargetPart &part, bool filePart)
{
    if (filePart)
        return part.value;
    const QString word = QString(part.key).remove(kPrefix);
    // Flags show only their word. A resolved part shows its name, as in "script(A/Run)". An
    // unresolved id keeps its number, as in "script(5)".
    if (part.value == QLatin1String("TRUE") || part.value == QLatin1String("FALSE"))
        return word;
    if (!part.name.isEmpty() || part.value.isEmpty())
        return word + QLatin1Char('(') + part.name + QLatin1Char(')');
    return word + QLatin1Char('(') + part.value + QLatin1Char(')');
}

void TopCallStatsProvider::buildTargetMap()
{
    // Clears the caches of the previous build so that file or index state from it is never reused.
    m_elementIndexes.clear();
    m_filesByName.reset();
    QList<TargetMapLinePtr> lines;
    const QStringList targets = uniqueValuesForKey(TCSUniqueValuesKey::target);
    lines.reserve(targets.size());
    for (const QString &target : targets) {
        auto line = std::make_shared<TargetMapLine>();
        line->targetRaw = target;
        if (target.isEmpty()) {
            // Gets no parts and is skipped by the concurrent pass.
            line->targetRemapped = QStringLiteral("[UNDEFINED - Generally Server Admin Console]");
        } else {
            line->parts = targetPartsForTarget(target);
            line->targetElementDictionary = dictionaryForParts(line->parts);
            // Runs before the concurrent pass because it inserts into m_elementIndexes and
            // prepares sections, and neither may happen while lookups run.
            prepareElementIndexes(*line);
        }
        lines.append(std::move(line));
    }
    // Each target is resolved on its own against indexes that are complete.
    Dispatch::concurrentForEach(size_t(lines.size()), [&lines, this](size_t i) {
        TargetMapLine &line = *lines.at(qsizetype(i));
        if (line.targetRaw.isEmpty())
            return;
        dereferenceTargetMapLine(line);
        QStringList readable;
        for (qsizetype p = 0; p < line.parts.size(); ++p)
            readable.append(remappedTargetPart(line.parts.at(p), p == 0));
        line.targetRemapped = readable.join(kSeparator);
    });
    targetMapLines = std::move(lines);
    // The indexes and the name map are needed only during the build. The resolved XmlNodes stay
    // held by the parts.
    m_elementIndexes.clear();
    m_filesByName.reset();

    // -1 marks text ids with no target line. Without a store every entry stays -1, so no log line
    // finds its target.
    m_targetMapByTargetId.assign(texts().size(), -1);
    if (m_store) {
        for (qsizetype i = 0; i < targetMapLines.size(); ++i)
            m_targetMapByTargetId[m_store->texts.intern(targetMapLines.at(i)->targetRaw)] = qint32(i);
    }
}

XMLFileDataPtr TopCallStatsProvider::fileForTarget(const TargetMapLine &line)
{
    if (line.parts.isEmpty())
        return nullptr;
    if (!m_filesByName) {
        // Of two files of one name, the one listed first in the summary (the
        // load finishes in any order), names compared in lower case.
        m_filesByName.emplace();
        for (const XMLFileDataPtr &file : m_files.xmlFileDataArray()) {
            const QString name = file->fileName.toLower();
            const auto known = m_filesByName->constFind(name);
            // Names match whatever their case. Of two files with the same lower-case name, the
            // smaller summaryOrdinal wins, so the result does not depend on load order.
            if (known == m_filesByName->cend() || file->summaryOrdinal < (*known)->summaryOrdinal)
                m_filesByName->insert(name, file);
        }
    }
    // The file part is the bare name, so "Sales" looks up "sales.fmp12".
    const XMLFileDataPtr file = m_filesByName->value((line.parts.first().value + QLatin1String(".fmp12")).toLower());
    // A file without a loaded document counts as not found, so no part of the line is resolved.
    if (!file || !file->xmlDocument || file->xmlDocument->isNull())
        return nullptr;
    return file;
}

void TopCallStatsProvider::prepareElementIndexes(const TargetMapLine &line)
{
    const XMLFileDataPtr file = fileForTarget(line);
    if (!file)
        return;
    // operator[] creates an empty slot on first use. One index per file is then shared by every
    // line that names the file.
    std::shared_ptr<TargetElementIndex> &index = m_elementIndexes[file.get()];
    if (!index)
        index = std::make_shared<TargetElementIndex>(*file->xmlDocument);
    for (qsizetype i = 1; i < line.parts.size(); ++i) {
        const SectionWord word = sectionWord(line.parts.at(i).key);
        // A section is prepared only when some lookUp part carries a numeric id, so sections that
        // are never searched are never walked.
        if (word.rule == Rule::lookUp && targetElementIdentifier(line.parts.at(i).value))
            index->prepare(word.section);
    }
}

void TopCallStatsProvider::dereferenceTargetMapLine(TargetMapLine &line)
{
    if (line.parts.isEmpty())
        return;
    const XMLFileDataPtr file = fileForTarget(line);
    if (!file)
        return;
    // Within a build the indexes are ready; a call on its own makes them.
    if (!m_elementIndexes.value(file.get()))
        prepareElementIndexes(line);
    const std::shared_ptr<TargetElementIndex> index = m_elementIndexes.value(file.get());

    // Seeding with the file key matches dictionaryForParts having seen part 0, so each stored key
    // here equals the dictionary key and its _DEREFERENCED entry pairs with it.
    QSet<QString> seen { kFileNameKey };
    for (qsizetype i = 1; i < line.parts.size(); ++i) {
        TargetPart &part = line.parts[i];
        const QString key = storedKey(part, i, seen);
        seen.insert(part.key);
        // A later part repeating the file-name key is never resolved.
        if (part.key == kFileNameKey)
            continue;
        const std::optional<qint64> id = targetElementIdentifier(part.value);
        if (!id)
            continue;
        const SectionWord word = sectionWord(part.key);
        switch (word.rule) {
        case Rule::lookUp:
            break;
        case Rule::noKnownRule:
            qCDebug(lcTopCallStats).noquote() << QStringLiteral("No KNOWN Defined Rules to DEREFERENCE -> ") + part.key;
            continue;
        case Rule::noRule:
            qCDebug(lcTopCallStats).noquote() << QStringLiteral("No Defined Rules to DEREFERENCE -> ") + part.key;
            continue;
        case Rule::silent:
            continue;
        case Rule::unknown:
            qCDebug(lcTopCallStats).noquote() << QStringLiteral("Unknown section -> ") + part.key
                    + QStringLiteral(" - ISSUE!!!!!! ***************************************** ISSUE!!!!!");
            continue;
        }
        XmlNode node;
        // For example, log id 10 is searched as "0A" and 255 as "FF". Zero and negative ids are
        // not searched.
        if (word.section == Section::theme) {
            // Theme ids are hexadecimal in the report and decimal in the log;
            // a negative id has no hexadecimal form to look for.
            if (*id > 0)
                node = index->find(
                    Section::theme, QString::number(*id, 16).toUpper().rightJustified(2, QLatin1Char('0')));
        } else if (word.section == Section::field) {
            const QString tableId = tableIdForField(line.parts, i);
            if (!tableId.isEmpty())
                node = index->find(Section::field, QString::number(*id), tableId);
        } else {
            node = index->find(word.section, QString::number(*id));
        }
        // An id that is not found leaves the part unresolved, and remappedTargetPart then shows
        // the number.
        if (node.isNull())
            continue;
        part.node = node;
        // The node is recorded even when it has no name, but the dictionary gains a name entry
        // only when the name is non-empty.
        line.targetNodes.insert(key + kDereferenced, node);
        part.name = dereferencedElementName(node, word.folderPath);
        if (!part.name.isEmpty())
            line.targetElementDictionary.insert(key + kDereferenced, part.name);
    }
}

XmlNodeList TopCallStatsProvider::flattenTargetMapItems() const
{
    qCInfo(lcTopCallStats) << "flattenTargetMapItems -> Start";
    XmlNodeList nodes;
    QSet<XmlNode> seen;
    for (const TargetMapLinePtr &line : targetMapLines) {
        for (const TargetPart &part : std::as_const(line->parts)) {
            // Deduplicates across all lines, keeping each node's first appearance in target-map
            // order.
            if (!part.node.isNull() && !seen.contains(part.node)) {
                seen.insert(part.node);
                nodes.append(part.node);
            }
        }
    }
    qCInfo(lcTopCallStats) << "flattenTargetMapItems -> End";
    return nodes;
}

const TopCallStatsProvider::TargetMapLine *TopCallStatsProvider::targetMapLineFor(const TopCallStatsLine &line) const
{
    // A text id beyond the table, such as one interned after the build, maps to no line.
    if (line.targetId >= m_targetMapByTargetId.size())
        return nullptr;
    const qint32 at = m_targetMapByTargetId[line.targetId];
    return at < 0 ? nullptr : targetMapLines.at(at).get();
}

} // namespace vantrel
