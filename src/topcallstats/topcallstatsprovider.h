#pragma once

#include "model/browseritem.h"
#include "model/loadedfiles.h"
#include "model/xmldocument.h"
#include "model/xmlfiledata.h"
#include "topcallstats/topcallstatsline.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vantrel {

class QueryController;
class TargetElementIndex;
struct TopCallStatsLog;

// One part of a call target: the file name first, then "word(id)" sections
// and bare section words, in target order. A section that occurs twice keeps
// both parts, each with its own element.
struct TargetPart {
    // "FMP_Target_" and the section word; "FMP_Target_FileName" for the file.
    QString key;
    // The text between the parentheses, "TRUE" for a bare word, the file name
    // for the file part.
    QString value;
    // The element the part names, when found, and its display name.
    XmlNode node;
    QString name;
};

// The parsed TopCallStats.log of one loaded DDR. Each QueryController owns
// one, so a provider lives exactly one import.
class TopCallStatsProvider
{
public:
    // One distinct target text of the log and what it names in the DDR.
    class TargetMapLine
    {
    public:
        QString targetRaw;
        QString targetRemapped;
        // The elements found, under the part's key and "_DEREFERENCED".
        QMap<QString, XmlNode> targetNodes;
        // The parts under their keys (a repeated section under its key, "#"
        // and its position), "FMP_TargetMAP" with the keys in target order,
        // and the display names under the key and "_DEREFERENCED".
        QMap<QString, QString> targetElementDictionary;
        QList<TargetPart> parts;
    };
    using TargetMapLinePtr = std::shared_ptr<TargetMapLine>;

    // files: the loaded files the targets are looked up in, read when the
    // target map is built (after the import has loaded them all); a provider
    // of no engine dereferences nothing.
    explicit TopCallStatsProvider(const LoadedFiles &files = LoadedFiles::none());
    ~TopCallStatsProvider();
    TopCallStatsProvider(const TopCallStatsProvider &) = delete;
    TopCallStatsProvider &operator=(const TopCallStatsProvider &) = delete;

    // The accepted rows of the log, in file order.
    TopCallStatsLineList topCallStatsLines;
    QList<TargetMapLinePtr> targetMapLines;
    // The lines of each element their targets name, in log order.
    QHash<XmlNode, TopCallStatsLineList> elementMapForLines;
    // One text per log line that was skipped, for the import's issue log.
    QStringList importIssues;

    // Reads the log at `path` (UTF-8) and replaces the lines with the parsed
    // rows, completed with client parts, file names and remapped targets. An
    // unreadable file changes nothing. Runs on the calling thread.
    void importTopCallStatsLog(const QString &path);
    // Takes over lines read elsewhere (the import's middle step).
    void setLog(TopCallStatsLog log);
    // Fills fileName and targetRemapped of every line and turns decimal commas
    // of the times into full stops, line by line.
    void parseBaseLines();
    // Fills clientUser, clientMachine and clientIP of every line.
    void parseClientNames();
    // The distinct values of one field over all lines, sorted.
    QStringList uniqueValuesForKey(TCSUniqueValuesKey key) const;
    // The same as pool numbers of texts().
    std::vector<quint32> uniqueValueIdsForKey(TCSUniqueValuesKey key) const;

    // Replaces targetMapLines from the current lines.
    void buildTargetMap();
    void dereferenceTargetMapLine(TargetMapLine &line);
    // Every element some target names, once each, in target-map order.
    XmlNodeList flattenTargetMapItems() const;
    // The target-map entry of the line's target, or none.
    const TargetMapLine *targetMapLineFor(const TopCallStatsLine &line) const;

    // Replaces elementMapForLines from the current lines and target map.
    void buildElementMapForLines();
    TopCallStatsLineList linesForElement(const XmlNode &element) const;
    // The line whose idx is `index`, or none.
    TopCallStatsLine *lineForIndex(qint64 index) const;

    // One row item per line, in the given order; children are pulled later.
    static BrowserItemList browserItemsForLines(
        const TopCallStatsLineList &lines, const std::weak_ptr<QueryController> &queryController);

    // The pool of the current lines' texts (empty before an import).
    const TopCallStatsTextPool &texts() const;
    // Bytes the lines and their indexes hold beyond the texts, for the benchmark.
    qint64 overheadBytes() const;

private:
    // The loaded file a target names, with its report, or none.
    XMLFileDataPtr fileForTarget(const TargetMapLine &line);
    // Makes the id indexes the target's parts will look in.
    void prepareElementIndexes(const TargetMapLine &line);

    const LoadedFiles &m_files;
    std::shared_ptr<TopCallStatsLineStore> m_store;
    // The target-map entry of each target text, by pool number (-1: none).
    std::vector<qint32> m_targetMapByTargetId;
    // Per-file id indexes, made during a build of the target map.
    QHash<const XMLFileData *, std::shared_ptr<TargetElementIndex>> m_elementIndexes;
    std::optional<QHash<QString, XMLFileDataPtr>> m_filesByName;
};

// The 19 facts of a line's row item.
DetailData topCallStatsLineDetailData(const TopCallStatsLine &line);
// The sums, maxima and counts of a group of lines (sums stop at the limits of
// 64 bits instead of wrapping).
DetailData topCallStatsGroupDetailData(const TopCallStatsLineList &lines);

} // namespace vantrel
