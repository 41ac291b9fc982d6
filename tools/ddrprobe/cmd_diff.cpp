#include "probe.h"

#include "diff/comparisonfiles.h"
#include "diff/diffcomparator.h"
#include "diff/diffdetailprocessor.h"
#include "headlessimport.h"
#include "loading/fileload.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <thread>

namespace vantrel::probe {

namespace {

// With a processor, a changed element's row also lists the detail sentences
// it expands to.
QJsonObject rowJson(const DiffBrowserItem &item, DiffDetailProcessor *details)
{
    QJsonObject row { { QStringLiteral("name"), item.name },
        { QStringLiteral("type"), item.type == ChangeType::None ? QString() : changeTypeRawValue(item.type) },
        { QStringLiteral("code"), queryTypeName(item.code) }, { QStringLiteral("section"), item.section } };
    if (!item.id.isEmpty())
        row.insert(QStringLiteral("id"), item.id);
    QJsonArray changes;
    for (const auto &[flag, label] : { std::pair { &item.deltaName, "name" }, std::pair { &item.deltaID, "id" },
             std::pair { &item.deltaContent, "content" } }) {
        if (DiffBrowserItem::flagIsSet(*flag))
            changes.append(QLatin1String(label));
    }
    if (!changes.isEmpty())
        row.insert(QStringLiteral("changes"), changes);
    row.insert(QStringLiteral("foundOriginal"), !item.xmlNodeOrig.isNull());
    if (item.type == ChangeType::Edit)
        row.insert(QStringLiteral("foundModified"), !item.xmlNodeMod.isNull());
    if (details && item.type == ChangeType::Edit) {
        QJsonArray sentences;
        for (const DiffBrowserItemPtr &detail : details->changedElementItems(item))
            sentences.append(detail->name);
        row.insert(QStringLiteral("details"), sentences);
    }
    return row;
}

// The sections of the rows filed under one original file name, in report
// order, with their rows.
QJsonArray sectionsJson(const DiffComparator &comparator, const QString &fileName, DiffDetailProcessor *details)
{
    QJsonArray sections;
    QString currentCode;
    QJsonArray rows;
    const auto flush = [&] {
        if (!rows.isEmpty())
            sections.append(QJsonObject { { QStringLiteral("code"), currentCode }, { QStringLiteral("rows"), rows } });
        rows = QJsonArray();
    };
    for (const DiffBrowserItemPtr &item : comparator.diffResultBrowserItems) {
        if (item->fileName != fileName)
            continue;
        const QString code = queryTypeName(item->code);
        if (code != currentCode) {
            flush();
            currentCode = code;
        }
        rows.append(rowJson(*item, details));
    }
    flush();
    return sections;
}

// The outline: file pairs, then the sections of each pair in report order,
// then their rows.
QJsonArray outlineJson(const DiffComparator &comparator, DiffDetailProcessor *details)
{
    QJsonArray files;
    for (const DiffComparisonItem &pair : comparator.diffFileArray) {
        files.append(QJsonObject { { QStringLiteral("original"), pair.nameOriginal },
            { QStringLiteral("modified"), pair.nameModified }, { QStringLiteral("compared"), !pair.notCompared },
            { QStringLiteral("sections"), sectionsJson(comparator, pair.nameOriginal, details) } });
    }
    return files;
}

// The files that pair with none of the other side, each with its rows: an
// original file's elements are listed as deleted; a modified file's created
// elements are listed only under a pair, so it has none.
QJsonArray unpairedJson(
    const DiffComparator &comparator, const QList<DiffComparisonItem> &unpaired, DiffDetailProcessor *details)
{
    QJsonArray files;
    for (const DiffComparisonItem &row : unpaired) {
        const bool original = row.xmlFileDataOriginal != nullptr;
        const QString name = original ? row.nameOriginal : row.nameModified;
        files.append(QJsonObject { { QStringLiteral("side"), original ? u"original"_qs : u"modified"_qs },
            { QStringLiteral("name"), name }, { QStringLiteral("loaded"),
                bool((original ? row.xmlFileDataOriginal : row.xmlFileDataModified)->xmlDocument) },
            { QStringLiteral("sections"),
                original ? sectionsJson(comparator, name, details) : QJsonArray() } });
    }
    return files;
}

// diff ORIGINAL_SUMMARY MODIFIED_SUMMARY [--sections a,b,...] [--match MODE]
// [--details]: compares two DDRs section by section and prints the result
// outline; with --details each changed element lists what changed inside it.
int diffCommand(const QStringList &args)
{
    QStringList positional;
    QList<DiffSection> sections = allDiffSections();
    DiffMatchType match = DiffMatchType::nameOrID;
    bool withDetails = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--sections") && i + 1 < args.size()) {
            sections.clear();
            for (const QString &name : args.at(++i).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const auto section = diffSectionFromName(name.trimmed());
                if (!section)
                    return fail(QStringLiteral("unknown section: ") + name);
                sections.append(*section);
            }
        } else if (arg == QLatin1String("--match") && i + 1 < args.size()) {
            const auto parsed = diffMatchTypeFromName(args.at(++i));
            if (!parsed)
                return fail(QStringLiteral("unknown match mode: ") + args.at(i));
            match = *parsed;
        } else if (arg == QLatin1String("--details")) {
            withDetails = true;
        } else {
            positional.append(arg);
        }
    }
    if (positional.size() != 2)
        return fail(QStringLiteral(
            "usage: diff ORIGINAL_SUMMARY MODIFIED_SUMMARY [--sections a,b] [--match MODE] [--details]"));

    QElapsedTimer timer;
    timer.start();
    // The two sides load at once; their lines keep the order of the sides.
    struct Side {
        std::optional<XMLFileDataList> files;
        QString error;
        QStringList issues;
        XMLFileLoadReasons reasons;
    };
    Side sides[2];
    {
        const auto load = [&positional, &sides](int side) {
            Side &s = sides[side];
            s.files = loadComparisonFiles(positional.at(side), &s.error, &s.issues, &s.reasons);
        };
        std::jthread originalLoader(load, 0);
        load(1);
    }
    for (int side = 0; side < 2; ++side) {
        if (!sides[side].files)
            return fail(positional.at(side) + QStringLiteral(": ") + sides[side].error);
    }
    const auto &original = sides[0].files;
    const auto &modified = sides[1].files;
    QStringList issues = sides[0].issues + sides[1].issues;
    XMLFileLoadReasons reasons = sides[0].reasons;
    reasons.insert(sides[1].reasons);
    const qint64 loadMs = timer.restart();

    // The loaded reports and the comparison's rows and trees stay with the
    // process, which exits without freeing them (see main): freeing them one
    // by one took longer than the comparison of a long list.
    DiffComparator &comparator = *new DiffComparator;
    comparator.arrayOriginalFiles = *original;
    comparator.arrayModifiedFiles = *modified;
    // Only pairs with both files are compared, as the comparison list does.
    QList<DiffComparisonItem> unpaired;
    for (const DiffComparisonItem &pair : buildComparisonRows(*original, *modified)) {
        if (pair.xmlFileDataOriginal && pair.xmlFileDataModified)
            comparator.diffFileArray.append(pair);
        else if (pair.xmlFileDataOriginal || pair.xmlFileDataModified)
            unpaired.append(pair);
    }
    comparator.diffSections = sections;
    comparator.diffMatch = match;
    comparator.loadReasons = reasons;
    comparator.originalSummaryPath = positional.at(0);
    comparator.modifiedSummaryPath = positional.at(1);
    if (!comparator.runComparison()) {
        return fail(comparator.runOutcome == DiffRunOutcome::Failed ? comparator.runFailure
                                                                    : QStringLiteral("The comparison was cancelled."));
    }
    const qint64 compareMs = timer.elapsed();
    issues += comparator.runIssues;
    issues += comparator.runNotes;
    printIssueLines(issues);

    DiffDetailProcessor processor;
    QJsonArray sectionNames;
    for (DiffSection s : sections)
        sectionNames.append(diffSectionName(s));
    printJson(QJsonObject {
        { QStringLiteral("match"), diffMatchTypeName(match) },
        { QStringLiteral("sections"), sectionNames },
        { QStringLiteral("counts"),
            QJsonObject { { QStringLiteral("original"), comparator.rowCount(DiffTable::Original) },
                { QStringLiteral("modified"), comparator.rowCount(DiffTable::Modified) },
                { QStringLiteral("paired"), comparator.pairedRowCount(DiffTable::Original) },
                { QStringLiteral("deleted"), comparator.resolutionCount(DiffTable::Original, MatchType::Deleted) },
                { QStringLiteral("created"), comparator.resolutionCount(DiffTable::Modified, MatchType::Created) },
                { QStringLiteral("rows"), comparator.diffResultBrowserItems.size() } } },
        { QStringLiteral("milliseconds"),
            QJsonObject { { QStringLiteral("load"), loadMs }, { QStringLiteral("compare"), compareMs } } },
        { QStringLiteral("files"), outlineJson(comparator, withDetails ? &processor : nullptr) },
        { QStringLiteral("unpaired"), unpairedJson(comparator, unpaired, withDetails ? &processor : nullptr) },
        { QStringLiteral("issues"), QJsonArray::fromStringList(issues) },
    });
    // A comparison that left pairs out, or a side of which nothing could be
    // read, is not a clean success. The same summary on both sides is: it is
    // said, and every file is compared with itself.
    return comparator.runIssues.isEmpty() && anyReportRead(*original) && anyReportRead(*modified) ? 0 : 1;
}

const CommandRegistration registration(
    "diff", "ORIGINAL_SUMMARY MODIFIED_SUMMARY [--sections a,b] [--match MODE] [--details]", diffCommand);

} // namespace

} // namespace vantrel::probe
