/*
 * Compares two sets of loaded DDR reports through a SQLite database. Every element of both sides
 * becomes a row in the Original or Modified table, rows are paired across the tables by successive
 * matching passes, and the pairs and unpaired rows are then turned into outline items.
 * runComparison drives this in a fixed order: set aside pairs that lack a report, create the
 * schema and FileMap, extract both sides in one transaction, build indexes and duplicate lists,
 * run the matching passes in a second transaction, then judge changed pairs in batches and build
 * items per category. failedWhile checks for failure after each stage, and endRun records the
 * outcome.
 */
#include "diff/diffcomparator.h"

#include "diff/comparisonfiles.h"
#include "loading/reportfile.h"
#include "loading/reportpath.h"
#include "platform/logging.h"

#include <QtCore/QUuid>

#include <algorithm>
#include <thread>
#include <tuple>

namespace vantrel {

namespace {

// The element tables keep an element's text last: SQLite reads a row's
// columns in order, so every other column is read without walking the text's
// overflow pages. The indexes are made after loading (see createIndexes).
//
// An element paired exactly while the rows are extracted (its text equal to
// its partner's) is stored without its text: EntireXML and EntireHash are
// NULL, K_ID names the partner and the original's Resolution is the exact
// match's label. A NULL text therefore means "unchanged, paired exactly",
// never an empty element; every other row carries its text and digest.
const char *const kSchema = R"SQL(
CREATE TABLE FileMap ( P_ID TEXT PRIMARY KEY, OriginalFile TEXT, ModifiedFile TEXT);
CREATE TABLE Original ( P_ID TEXT PRIMARY KEY, FMP_ID TEXT NOT NULL, FMP_ID_Parent TEXT, Name TEXT, Name2 TEXT, Category TEXT, SourceFile TEXT, K_ID TEXT, EntireHash TEXT, Ordinal INTEGER, Hierarchy TEXT, CH_Duplicate INTEGER DEFAULT 0, Resolution TEXT, EntireXML TEXT, FOREIGN KEY (K_ID) REFERENCES Modified (P_ID) ON DELETE CASCADE ON UPDATE NO ACTION);
CREATE TABLE Modified ( P_ID TEXT PRIMARY KEY, FMP_ID TEXT NOT NULL, FMP_ID_Parent TEXT, Name TEXT, Name2 TEXT, Category TEXT, SourceFile TEXT, K_ID TEXT, EntireHash TEXT, Ordinal INTEGER, Hierarchy TEXT, CH_Duplicate INTEGER DEFAULT 0, Resolution TEXT, EntireXML TEXT, FOREIGN KEY (K_ID) REFERENCES Original (P_ID) ON DELETE CASCADE ON UPDATE NO ACTION);
CREATE TABLE Duplicates (P_ID TEXT PRIMARY KEY, FMP_ID_Parent TEXT, Name TEXT,Category TEXT, SourceFile TEXT, Cnt INTEGER, ReferenceTable TEXT);
CREATE INDEX FileMap_INDEX ON FileMap (OriginalFile, ModifiedFile);
CREATE INDEX FileMap_INDEX_Modified ON FileMap (ModifiedFile, OriginalFile);
)SQL";

// Composite indexes in the order the passes and look-ups constrain them:
// file, category, then id or name, then the parent (fields only differ
// there). Made once the rows are in, then ANALYZE gives the planner sizes.
const char *const kIndexes = R"SQL(
CREATE INDEX Original_INDEX_ID ON Original (SourceFile, Category, FMP_ID, FMP_ID_Parent);
CREATE INDEX Original_INDEX_NAME ON Original (SourceFile, Category, Name, FMP_ID_Parent);
CREATE INDEX Original_INDEX_RESOLUTION ON Original (Resolution, Category);
CREATE INDEX Modified_INDEX_ID ON Modified (SourceFile, Category, FMP_ID, FMP_ID_Parent);
CREATE INDEX Modified_INDEX_NAME ON Modified (SourceFile, Category, Name, FMP_ID_Parent);
CREATE INDEX Modified_INDEX_RESOLUTION ON Modified (Resolution, Category);
ANALYZE;
)SQL";

} // namespace

QString diffTableName(DiffTable table)
{
    // Maps each table to its SQL name; the trailing return only covers a value outside the enum,
    // which then reads as Original.
    switch (table) {
    case DiffTable::Original:
        return QStringLiteral("Original");
    case DiffTable::Modified:
        return QStringLiteral("Modified");
    case DiffTable::FileMap:
        return QStringLiteral("FileMap");
    case DiffTable::Duplicates:
        return QStringLiteral("Duplicates");
    }
    return QStringLiteral("Original");
}

DiffComparator::DiffComparator(DiffDatabase::Mode mode)
    : m_db(mode)
{ }

DiffComparator::~DiffComparator() = default;

void DiffComparator::progress(const QString &stage)
{
    // Steps beyond the planned total are clamped in what is reported, so a caller never sees done
    // exceed total; the total is fixed in runComparison.
    ++m_stepsDone;
    if (m_control && m_control->progress)
        m_control->progress(std::min(m_stepsDone, m_stepsTotal), m_stepsTotal, stage);
}

QSet<const XMLFileData *> DiffComparator::setAsideUncomparablePairs()
{
    // A pair without a record pointer is resolved by file name in that side's file list; the first
    // record with that name is used, and no match yields null.
    const auto recordOf = [](const XMLFileDataPtr &record, const XMLFileDataList &files, const QString &name) {
        if (record)
            return record;
        for (const XMLFileDataPtr &file : files) {
            if (file && file->fileName == name)
                return file;
        }
        return XMLFileDataPtr();
    };
    QSet<const XMLFileData *> compared;
    QSet<const XMLFileData *> setAside;
    for (DiffComparisonItem &pair : diffFileArray) {
        const XMLFileDataPtr original = recordOf(pair.xmlFileDataOriginal, arrayOriginalFiles, pair.nameOriginal);
        const XMLFileDataPtr modified = recordOf(pair.xmlFileDataModified, arrayModifiedFiles, pair.nameModified);
        // Without its report, every element of the other side would show as
        // deleted or created: the pair is said and left out instead.
        const bool originalMissing = original && !original->xmlDocument;
        const bool modifiedMissing = modified && !modified->xmlDocument;
        // The pair is left out if either side's record exists without a document; a side with no
        // record at all does not make the pair uncomparable on its own.
        pair.notCompared = originalMissing || modifiedMissing;
        for (const auto &[record, missing, side] : { std::tuple { original, originalMissing, "original" },
                 std::tuple { modified, modifiedMissing, "modified" } }) {
            if (!record)
                continue;
            (pair.notCompared ? setAside : compared).insert(record.get());
            if (missing)
                runIssues.append(notComparedIssueLine(side, record->fileName, loadReasons.value(record.get())));
        }
    }
    // A file that another pair compares keeps its elements.
    for (const XMLFileData *record : std::as_const(compared))
        setAside.remove(record);
    return setAside;
}

bool DiffComparator::endRun(DiffRunOutcome outcome, const QString &stage)
{
    runOutcome = outcome;
    // Detaching the control here means progress() reports nothing after the run ends, whatever the
    // outcome.
    m_control = nullptr;
    if (outcome == DiffRunOutcome::Done)
        return true;
    // Results are cleared for cancelled and failed runs, so only a Done run leaves result items
    // behind.
    diffResultBrowserItems.clear();
    if (outcome == DiffRunOutcome::Failed) {
        // A closed database reports its own failure; otherwise a store failure takes precedence
        // over the database's statement failure.
        const QString what = !m_db.isOpen() ? m_db.failure()
            : !m_storeFailure.isEmpty()     ? m_storeFailure
                                            : m_db.failure();
        // Reads, for example, "The comparison failed while storing the elements: <failure>."
        runFailure = QStringLiteral("The comparison failed while ") + stage + QStringLiteral(": ") + what + u'.';
        qCWarning(lcDiff).noquote() << runFailure;
    }
    return false;
}

bool DiffComparator::runComparison(DiffRunControl *control)
{
    m_control = control;
    // control may be null; then the run is never cancelled and no progress is reported.
    const auto cancelled = [control] { return control && control->cancelled.load(); };
    runOutcome = DiffRunOutcome::NotRun;
    runFailure.clear();
    runIssues.clear();
    runNotes.clear();
    // Both summary paths must be set for the same-file note; if either is empty, the check is
    // skipped.
    if (!originalSummaryPath.isEmpty() && !modifiedSummaryPath.isEmpty()
        && isSameFile(originalSummaryPath, modifiedSummaryPath))
        runNotes.append(sameSummaryText());
    m_storeFailure.clear();
    m_db.clearFailure();
    // Any statement that failed since the last look ends the run as failed:
    // a missing row would show its element as deleted or created.
    const auto failedWhile = [this](const char *stage) {
        return !m_db.isOpen() || !m_db.failure().isEmpty() || !m_storeFailure.isEmpty()
            ? std::optional<QString>(QString::fromLatin1(stage))
            : std::nullopt;
    };
    m_originalNodes.setFiles(arrayOriginalFiles);
    m_modifiedNodes.setFiles(arrayModifiedFiles);
    // Partner lists and flags from an earlier run are reset here, along with the step count.
    for (auto &partners : m_partners)
        partners.clear();
    m_partnersRead = false;
    m_exactPairsStored = false;
    m_stepsDone = 0;
    // The planned steps are one per file on each side, three fixed stages (Matching, Marking,
    // Done) and one per reported category; for example, 2 and 2 files with 10 categories give 17.
    m_stepsTotal = int(arrayOriginalFiles.size() + arrayModifiedFiles.size()) + 3 + int(reportList().size());

    // The pairs left out are said once, by whoever shows runIssues.
    const QSet<const XMLFileData *> setAside = setAsideUncomparablePairs();
    createSchema();
    fillFileMap();
    if (const auto stage = failedWhile("creating the comparison database"))
        return endRun(DiffRunOutcome::Failed, *stage);
    qCDebug(lcDiff) << "SQLite Populate Started";
    // The look-up indexes of the loaded trees are read meanwhile on a thread
    // of their own, for the result lists.
    std::jthread indexReader([this] {
        m_originalNodes.prepare();
        m_modifiedNodes.prepare();
    });
    // A file without a loaded report adds nothing, nor does one whose only
    // pair could not be compared.
    const auto documentsOf = [&setAside](const XMLFileDataList &files) {
        QList<XmlDocument> documents;
        for (const XMLFileDataPtr &file : files) {
            if (file && file->xmlDocument && !setAside.contains(file.get()))
                documents.append(*file->xmlDocument);
        }
        return documents;
    };
    // All rows go into one transaction; if it cannot begin, extraction is skipped.
    const bool began = m_db.beginTransaction();
    const bool extracted
        = began && extractBothSides(documentsOf(arrayOriginalFiles), documentsOf(arrayModifiedFiles), cancelled);
    // Rows stored before a cancellation are still committed before the run reports Cancelled.
    if (began && !m_db.commitTransaction())
        return endRun(DiffRunOutcome::Failed, QStringLiteral("storing the elements"));
    if (const auto stage = failedWhile("storing the elements"))
        return endRun(DiffRunOutcome::Failed, *stage);
    if (!extracted)
        return endRun(DiffRunOutcome::Cancelled);
    createIndexes();
    qCDebug(lcDiff) << "SQLite Populate Ended----------";
    qCDebug(lcDiff).nospace() << "Elements Extracted (Original: " << rowCount(DiffTable::Original)
                              << ", Modified: " << rowCount(DiffTable::Modified) << ")";

    // Duplicate lists need every row in place, so they are built after extraction; a failure here
    // shows at the next failedWhile.
    findDuplicates(DiffTable::Original);
    findDuplicates(DiffTable::Modified);
    if (const auto stage = failedWhile("indexing the elements"))
        return endRun(DiffRunOutcome::Failed, *stage);
    progress(QStringLiteral("Matching"));
    if (cancelled())
        return endRun(DiffRunOutcome::Cancelled);

    qCDebug(lcDiff).noquote() << "---------- COMPARING ->" << diffMatchTypeName(diffMatch) << "----------";
    if (m_db.beginTransaction()) {
        // When extraction already paired the exact matches, the exact pass is skipped and only its
        // count is logged. The name-and-id pass always runs; nameOrID then runs both the name and
        // the id pass, name first.
        if (m_exactPairsStored)
            qCDebug(lcDiff).noquote() << matchTypeLabel(MatchType::ExactMatch) << "="
                                      << resolutionCount(DiffTable::Original, MatchType::ExactMatch);
        else
            matchExact();
        matchNameAndID();
        if (diffMatch == DiffMatchType::nameOrID || diffMatch == DiffMatchType::nameOnly)
            matchName();
        if (diffMatch == DiffMatchType::idOnly || diffMatch == DiffMatchType::nameOrID)
            matchID();
        // Marking runs after every pairing pass of the chosen match type.
        markDeleted();
        markCreated();
        // The commit's result is not tested here; failedWhile just below is the only check.
        m_db.commitTransaction();
    }
    if (const auto stage = failedWhile("pairing the elements"))
        return endRun(DiffRunOutcome::Failed, *stage);
    progress(QStringLiteral("Marking"));
    qCDebug(lcDiff) << " -- Original records that were paired =" << pairedRowCount(DiffTable::Original);
    qCDebug(lcDiff) << " -- Modified records that were paired =" << pairedRowCount(DiffTable::Modified);

    // Result items read the look-up indexes that this thread prepares, so it must finish before
    // any batch is built.
    indexReader.join();
    // The changed pairs of every category are read first and judged together
    // in parallel; the rows are then made category by category.
    // The partners of the remappings are read meanwhile.
    std::jthread partnerReader([this] { readPartners(true); });
    const QList<QPair<QString, XMLQueryType>> reports = reportList();
    std::vector<PairBatch> batches;
    for (const auto &[category, code] : reports) {
        for (PairBatch &batch : pairBatches(category, code))
            batches.push_back(std::move(batch));
        // The stage text names the category, for example "listing the Layout results".
        if (failedWhile("listing the results"))
            return endRun(DiffRunOutcome::Failed, QStringLiteral("listing the ") + category + QStringLiteral(" results"));
    }
    // The batches of every category are judged together before any items are built; false means
    // the run was cancelled.
    if (!judgeBatches(batches, cancelled))
        return endRun(DiffRunOutcome::Cancelled);
    // Batches sit contiguously per category in the order of reports, so one iterator can walk them
    // as the categories are visited again.
    auto batch = batches.begin();
    for (const auto &[category, code] : reports) {
        if (cancelled())
            return endRun(DiffRunOutcome::Cancelled);
        DiffBrowserItemList items;
        for (; batch != batches.end() && batch->category == category; ++batch)
            items.append(batchResultItems(*batch));
        // The unpaired rows of the category follow the items of its changed pairs.
        items.append(unpairedResultItems(category, code));
        if (failedWhile("listing the results"))
            return endRun(DiffRunOutcome::Failed, QStringLiteral("listing the ") + category + QStringLiteral(" results"));
        diffResultBrowserItems.append(items);
        qCDebug(lcDiff).noquote() << category << "to be reported ->" << items.size();
        progress(QStringLiteral("Comparing ") + category);
    }
    progress(QStringLiteral("Done"));
    qCDebug(lcDiff) << "Data Processing completed...";
    const bool anyCompared = std::any_of(
        diffFileArray.cbegin(), diffFileArray.cend(), [](const DiffComparisonItem &pair) { return !pair.notCompared; });
    // The "no differences" note is added only when at least one pair was compared and the run
    // produced no issues, notes or items.
    if (anyCompared && runIssues.isEmpty() && runNotes.isEmpty() && diffResultBrowserItems.isEmpty())
        runNotes.append(noDifferencesText());
    return endRun(DiffRunOutcome::Done);
}

void DiffComparator::createSchema()
{
    // ok only feeds the log line; failures are caught by the runner's failedWhile check after
    // fillFileMap.
    const bool ok = m_db.executeScript(QString::fromUtf8(kSchema));
    qCDebug(lcDiff).noquote() << "TABLES CREATED ->" << (ok ? "true" : "false") << "-> tables ("
                              << tableNames().join(QStringLiteral(", ")) << ")";
}

void DiffComparator::createIndexes()
{
    m_db.executeScript(QString::fromUtf8(kIndexes));
}

void DiffComparator::fillFileMap()
{
    for (const DiffComparisonItem &pair : std::as_const(diffFileArray)) {
        // Pairs set aside get no FileMap row, so the file mapping leaves them out.
        if (pair.notCompared)
            continue;
        const bool ok
            = m_db.execute(QStringLiteral("INSERT INTO FileMap (P_ID, OriginalFile, ModifiedFile) VALUES (?, ?, ?);"),
                { QUuid::createUuid().toString(QUuid::WithoutBraces), pair.nameOriginal, pair.nameModified });
        if (!ok)
            qCWarning(lcDiff).noquote() << "FileMap record could not be inserted ->" << pair.nameOriginal << "/"
                                        << pair.nameModified;
    }
    qCDebug(lcDiff) << "FileMap now contains" << rowCount(DiffTable::FileMap) << "mappings.";
}

void DiffComparator::findDuplicates(DiffTable table)
{
    if (!m_db.isOpen())
        return;
    const QString name = diffTableName(table);
    // Groups the table by parent, name, category and source file, and stores each group of two or
    // more rows as one Duplicates row with its count and the table's name; for example, two fields
    // named Total under the same table give Cnt 2.
    const bool inserted = m_db.execute(
        QStringLiteral("INSERT INTO Duplicates (FMP_ID_Parent,Name,Category,SourceFile,Cnt, ReferenceTable) "
                       "SELECT FMP_ID_Parent,Name,Category,SourceFile,COUNT(*), ? FROM ")
            + name + QStringLiteral(" GROUP BY FMP_ID_Parent,Name,Category,SourceFile HAVING COUNT(*) > 1;"),
        { name });
    // Separator scripts and layouts are all named "-".
    const bool pruned = inserted
        && m_db.execute(QStringLiteral("DELETE FROM Duplicates WHERE Name = '-' AND (Category = 'Script' OR "
                                       "Category = 'Layout') AND ReferenceTable = ?;"),
            { name });
    // pruned is false when either statement failed; the failure is only logged here.
    if (!pruned)
        qCWarning(lcDiff) << "Update Error: duplicates of" << name;
    qCDebug(lcDiff).noquote() << "Duplicate Records in" << name << "=" << rowCount(DiffTable::Duplicates);
    // The full dump of this table's duplicates is built only when debug logging is on.
    if (lcDiff().isDebugEnabled()) {
        for (const SqlRow &row :
            recordDump(QStringLiteral("SELECT * FROM Duplicates WHERE ReferenceTable = ?;"), { name }))
            qCDebug(lcDiff) << row;
    }
}

QList<SqlRow> DiffComparator::recordDump(const QString &query, const SqlValues &values)
{
    return m_db.query(query, values);
}

qint64 DiffComparator::rowCount(DiffTable table)
{
    return m_db.queryInteger(QStringLiteral("SELECT COUNT(*) FROM ") + diffTableName(table));
}

qint64 DiffComparator::pairedRowCount(DiffTable table)
{
    // -1 marks a table that has no pairing column, such as FileMap or Duplicates.
    if (table != DiffTable::Original && table != DiffTable::Modified)
        return -1;
    // An empty K_ID counts as unpaired, the same as NULL.
    return m_db.queryInteger(QStringLiteral("SELECT COUNT(*) FROM ") + diffTableName(table)
        + QStringLiteral(" WHERE (K_ID IS NOT NULL AND K_ID != '')"));
}

qint64 DiffComparator::resolutionCount(DiffTable table, MatchType match)
{
    if (table != DiffTable::Original && table != DiffTable::Modified)
        return -1;
    return m_db.queryInteger(
        QStringLiteral("SELECT COUNT(*) FROM ") + diffTableName(table) + QStringLiteral(" WHERE Resolution=?"),
        { matchTypeLabel(match) });
}

QStringList DiffComparator::tableNames()
{
    QStringList names;
    for (const SqlRow &row :
        m_db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid")))
        names.append(row.value(QStringLiteral("name")).toString());
    // sqlite_stat1 is created by ANALYZE, so it is removed to list only the comparison's own
    // tables.
    names.removeAll(QStringLiteral("sqlite_stat1"));
    return names;
}

} // namespace vantrel
