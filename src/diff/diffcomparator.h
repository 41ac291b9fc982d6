#pragma once

#include "diff/diffbrowseritem.h"
#include "diff/diffcomparisonitem.h"
#include "diff/diffdatabase.h"
#include "diff/diffvocabulary.h"
#include "diff/editablexml.h"
#include "diff/targetnodeindex.h"
#include "loading/ddrbatchimporter.h"
#include "model/xmlfiledata.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantrel {

// The tables of the comparison database: a closed list, so a table name
// never comes from data.
enum class DiffTable {
    Original,
    Modified,
    FileMap,
    Duplicates,
};
QString diffTableName(DiffTable table);

// One row of the paired-element query: "pid1", "name1", "id1", "file1",
// "xml1" of the original element and "name2", "id2", "file2", "xml2" of its
// partner.
using PairedElementRow = SqlRow;

// A pair's judgement between its two halves.
struct PairJudgement {
    DiffBrowserItemPtr item;
    bool unchanged = false; // equal texts: no row
    // Set when the normalised texts differ: the original, still to be
    // remapped, and the modified side with its text.
    std::optional<EditableXmlDocument> original;
    std::optional<EditableXmlDocument> modified;
    QByteArray modifiedText;
    // Set once the original was remapped and its text compared.
    bool remapped = false;
};
PairJudgement judgePairTexts(const PairedElementRow &row, XMLQueryType code, const QString &category);

// How a run ended.
enum class DiffRunOutcome {
    NotRun,
    Done,
    Cancelled,
    Failed, // runFailure says what failed
};

// Progress and cancellation of one run, shared with whoever watches it.
struct DiffRunControl {
    std::atomic<bool> cancelled { false };
    // (steps done, steps in all, what is being done); called on the run's
    // thread.
    std::function<void(int, int, const QString &)> progress;
};

// The section comparison: every element of the chosen catalog sections of
// the original and the modified files goes into one in-memory database, is
// paired with its partner by the chosen rule, and every changed, deleted and
// created element becomes a result row. The caller fills the input fields,
// calls runComparison once, reads diffResultBrowserItems, and may query the
// database afterwards through recordDump. A comparator is used by one thread
// at a time; it may be handed to another thread between calls.
class DiffComparator
{
public:
    explicit DiffComparator(DiffDatabase::Mode mode = DiffDatabase::Mode::InMemory);
    ~DiffComparator();
    DiffComparator(const DiffComparator &) = delete;
    DiffComparator &operator=(const DiffComparator &) = delete;

    XMLFileDataList arrayOriginalFiles;
    XMLFileDataList arrayModifiedFiles;
    QList<DiffComparisonItem> diffFileArray;
    QList<DiffSection> diffSections;
    DiffMatchType diffMatch = DiffMatchType::none;
    // Why the loader left a file without its report (see
    // loadComparisonFiles); a pair with such a file is said with the reason.
    XMLFileLoadReasons loadReasons;
    // The summary files the two sides come from, when known: one file on both
    // sides is said in runNotes.
    QString originalSummaryPath;
    QString modifiedSummaryPath;
    DiffBrowserItemList diffResultBrowserItems;

    // How the last run ended and, when it failed, what failed.
    DiffRunOutcome runOutcome = DiffRunOutcome::NotRun;
    QString runFailure;
    // One issue line per file pair that could not be compared (a report
    // missing, unreadable, refused or not a report); such a pair is marked
    // notCompared in diffFileArray and contributes no rows.
    QStringList runIssues;
    // What a run says that leaves it whole: the same summary on both sides
    // (every file compared with itself, so no rows), or that a whole run
    // found no difference.
    QStringList runNotes;

    // Runs the whole comparison on the calling thread. True when it ran to
    // the end; false when it was cancelled or failed (runOutcome tells which),
    // and the result list is then empty.
    bool runComparison(DiffRunControl *control = nullptr);

    QList<SqlRow> recordDump(const QString &query, const SqlValues &values = {});
    qint64 rowCount(DiffTable table);
    qint64 pairedRowCount(DiffTable table);
    qint64 resolutionCount(DiffTable table, MatchType match);
    QStringList tableNames();

    // The steps of a run, public for tests and the probe.
    void createSchema();
    void fillFileMap();
    void extractElements(const XmlDocument &document, DiffTable table);
    // The elements of several reports of one side, serialised together.
    void extractElements(const QList<XmlDocument> &documents, DiffTable table);
    // Both sides into their tables, the second serialised while the first is
    // inserted; false when cancelled on the way.
    bool extractBothSides(const QList<XmlDocument> &originals, const QList<XmlDocument> &modified,
        const std::function<bool()> &cancelled);
    struct ExtractedSide;
    void createIndexes();
    void findDuplicates(DiffTable table);
    void matchExact() { runMatchPass(MatchType::ExactMatch); }
    void matchNameAndID() { runMatchPass(MatchType::NameAndIDMatch); }
    void matchName() { runMatchPass(MatchType::NameMatch); }
    void matchID() { runMatchPass(MatchType::IDMatch); }
    void markDeleted();
    void markCreated();

    // The (category, code) pairs the chosen sections report, in report order.
    QList<QPair<QString, XMLQueryType>> reportList() const;
    DiffBrowserItemList categoryResultItems(const QString &category, XMLQueryType code);
    DiffBrowserItemList pairedResultItems(const QString &category, XMLQueryType code, MatchType match);
    // The pairs of one category and match whose texts differ, read first and
    // judged later, so that the pairs of every category are judged together.
    struct PairBatch {
        QString category;
        XMLQueryType code;
        MatchType match;
        QList<PairedElementRow> rows;
        std::vector<PairJudgement> judgements;
    };
    // The batches of one category: one per kind of pairing that can give an
    // edited row, in report order.
    std::vector<PairBatch> pairBatches(const QString &category, XMLQueryType code);
    // Judges and remaps the pairs of all batches in parallel, largest texts
    // first; false when cancelled on the way.
    bool judgeBatches(std::vector<PairBatch> &batches, const std::function<bool()> &cancelled = {});
    // The edited rows of a judged batch, in row order.
    DiffBrowserItemList batchResultItems(PairBatch &batch);
    // The deleted and created rows of one category.
    DiffBrowserItemList unpairedResultItems(const QString &category, XMLQueryType code);

    // Judges one pair: a row of type Edit when it changed, none otherwise.
    DiffBrowserItemPtr diffItemForPairedRow(
        const std::optional<PairedElementRow> &row, XMLQueryType code, const QString &category, MatchType match);
    DiffBrowserItemPtr finishPairJudgement(
        PairJudgement &judgement, const PairedElementRow &row, const QString &category, MatchType match);
    // The remapping of a changed pair's original and the last comparison of
    // the two texts. Safe on several pairs at once once the look-up indexes
    // are prepared: the first partner look-up reads every pair under a lock,
    // the others only read what it read.
    void remapPairTexts(PairJudgement &judgement, const PairedElementRow &row);
    // The element of a result row in the loaded trees of one side.
    XmlNode retrieveTargetNode(
        DiffSide side, const QString &category, const QString &id, const QString &name, const QString &fileName);
    // Blanks the volatile parts of an element and rewrites the references in
    // it to their partners on the modified side.
    void normalizeAndRemapOriginal(const EditableXmlDocument &document, const QString &fileName);

    // The statements of the match passes, for the query-plan test.
    static QStringList matchPassStatements();

private:
    // Marks the pairs whose reports are not both loaded, with their issue
    // lines; returns the records whose elements stay out of the tables.
    QSet<const XMLFileData *> setAsideUncomparablePairs();
    bool endRun(DiffRunOutcome outcome, const QString &stage = {});
    // Stores the rows of one side; `partnerKeys` is the row key before the
    // first of the other side's rows, which exact partners are keyed from.
    void insertElementRows(ExtractedSide &side, DiffTable table, qint64 partnerKeys);
    void pairExactly(ExtractedSide &originals, ExtractedSide &modified);
    void runMatchPass(MatchType match);
    void progress(const QString &stage);

    // normalizeAndRemapOriginal on an element already normalised. A
    // reference by id and name that is among `kept` (see keptReferences) is
    // left as it is.
    void remapReferences(const EditableXmlNode &root, const QString &fileName, const QSet<QString> &kept = {});
    void remapReferencesByIDAndName(const QString &fileName, const QString &category,
        const EditableXmlNodeList &nodes, const QSet<QString> &kept = {});
    void remapTableOccurrenceBaseTable(const EditableXmlNode &root, const QString &fileName);
    void remapFieldReferences(
        const EditableXmlNodeList &fields, const QString &fileName, const QSet<QString> &kept = {});
    void remapFieldReference(const EditableXmlNode &field, const QString &id, const QString &name,
        const QString &parentId, const QString &fileName);
    void remapReferencesByName(const QString &fileName, const QString &category, const EditableXmlNodeList &nodes);
    void remapNameAttributes(const QString &fileName, const QString &category, const EditableXmlNodeList &nodes);
    // The modified side's name and id of an original element's partner: the
    // first paired original element, in row order, of that file and category
    // with the id and name given (a field also by its table's id), or with
    // the name given. None when no paired element has them. Every pair is
    // read at the first look-up of a run, since the database does not change
    // once the pairs are made; look-ups may then run in parallel.
    struct PartnerNames {
        std::optional<QString> name;
        std::optional<QString> id;
    };
    enum class PartnerKey { IdAndName, IdNameAndParent, Name };
    std::optional<PartnerNames> partnerOf(PartnerKey key, const QString &fileName, const QString &category,
        const QString &name, const QString &id = {}, const QString &parentId = {});
    // Reads the partners once; `beside` when on a thread of its own while the
    // run's thread goes on with other statements.
    void readPartners(bool beside = false);

    DiffDatabase m_db;
    // Held while the pairs are read for the partner look-ups.
    QMutex m_partnerLock;
    TargetNodeIndex m_originalNodes;
    TargetNodeIndex m_modifiedNodes;
    // The partners by each kind of key: file, category, name, then the id
    // and the parent's id where the kind has them, each in UTF-8 ended by a
    // NUL.
    std::unordered_map<std::string, PartnerNames> m_partners[3];
    std::atomic<bool> m_partnersRead { false };
    DiffRunControl *m_control = nullptr;
    // The first element that could not be stored, for the failure text.
    QString m_storeFailure;
    int m_stepsDone = 0;
    int m_stepsTotal = 0;
    // The last row key given to an element row; keys are never reused.
    qint64 m_lastRowKey = 0;
    // The exact pairs went into the tables with their rows.
    bool m_exactPairsStored = false;
};

// Volatile parts of a compared element, blanked on both sides: display texts
// whose structured form stays beside them, a theme's internal name, a
// folder's collapsed state and its members.
void normalizeDiffElement(const EditableXmlNode &root);

} // namespace vantrel
