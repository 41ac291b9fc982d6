#include "probe.h"

#include "diff/comparisonfiles.h"
#include "diff/diffdetailprocessor.h"
#include "model/xpathhelpers.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

#include <algorithm>

namespace vantrel::probe {

namespace {

struct ObjectText {
    QString xml;
    qsizetype objects = 0; // itself and the objects nested in it
};

// Every key of an object text moved into a range of its own, so that copies
// of one object never share a key.
QString withKeysOffset(const QString &xml, qint64 offset)
{
    static const QRegularExpression key(QStringLiteral("( [Kk]ey=\")(\\d+)\""));
    QString result;
    qsizetype last = 0;
    for (auto it = key.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(xml).mid(last, m.capturedStart(2) - last);
        const qint64 k = m.captured(2).toLongLong();
        result += QString::number(k == 0 ? 0 : k + offset);
        last = m.capturedEnd(2);
    }
    result += QStringView(xml).mid(last);
    return result;
}

// The later version of one object: moved down by 2.5 pts and two flags
// switched on its first element.
QString changedObject(const QString &xml)
{
    static const QRegularExpression bounds(QStringLiteral("<Bounds top=\"([-0-9.]+)\""));
    static const QRegularExpression flags(QStringLiteral(" flags=\"(\\d+)\""));
    QString result = xml;
    if (const QRegularExpressionMatch m = bounds.match(result); m.hasMatch())
        result.replace(m.capturedStart(1), m.capturedLength(1), QString::number(m.captured(1).toDouble() + 2.5));
    if (const QRegularExpressionMatch m = flags.match(result); m.hasMatch())
        result.replace(m.capturedStart(1), m.capturedLength(1), QString::number(m.captured(1).toLongLong() ^ 5));
    return result;
}

// bench-diff-details SUMMARY [--objects N] [--every K] [--repeat R]: takes the
// objects of the DDR's layout with the most objects, repeats them (with keys
// of their own) into a layout of at least N objects, changes every K-th
// top-level object of a second copy (moved, flags switched) and times the
// detail rows of the changed layout as expanding its row would make them:
// both texts parsed, then the layout compared. The fastest of R runs counts.
int benchDiffDetailsCommand(const QStringList &args)
{
    const QString usage = QStringLiteral("usage: bench-diff-details SUMMARY [--objects N] [--every K] [--repeat R]");
    QString summary;
    qsizetype wanted = 3000;
    qsizetype every = 10;
    int repeat = 3;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--objects") && i + 1 < args.size())
            wanted = std::max<qsizetype>(1, args.at(++i).toLongLong());
        else if (arg == QLatin1String("--every") && i + 1 < args.size())
            every = std::max<qsizetype>(1, args.at(++i).toLongLong());
        else if (arg == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = std::max(1, args.at(++i).toInt());
        else if (summary.isEmpty() && !arg.startsWith(QLatin1String("--")))
            summary = arg;
        else
            return fail(usage);
    }
    if (summary.isEmpty())
        return fail(usage);
    QString error;
    const auto files = loadComparisonFiles(summary, &error);
    if (!files)
        return fail(summary + QStringLiteral(": ") + error);

    QList<ObjectText> objects;
    qsizetype most = -1;
    for (const XMLFileDataPtr &file : std::as_const(*files)) {
        if (!file || !file->xmlDocument)
            continue;
        for (const XmlNode &layout : xpathNodes(file->xmlDocument->node(), "/FMPReport/File/LayoutCatalog//Layout")) {
            const qsizetype count = xpathNodes(layout, ".//Object").size();
            if (count <= most)
                continue;
            most = count;
            objects.clear();
            for (const XmlNode &object : xpathNodes(layout, "./Object"))
                objects.append({ object.xmlString(), xpathNodes(object, "descendant-or-self::Object").size() });
        }
    }
    if (objects.isEmpty())
        return fail(QStringLiteral("no layout objects in ") + summary);

    QString original = QStringLiteral("<Layout id=\"1\" name=\"Bench\">");
    QString modified = original;
    qsizetype total = 0, topLevel = 0, changed = 0;
    for (qsizetype copy = 0; total < wanted; ++copy) {
        for (const ObjectText &object : std::as_const(objects)) {
            if (total >= wanted)
                break;
            const QString xml = withKeysOffset(object.xml, copy * 1000000);
            original += xml;
            if (topLevel % every == 0) {
                modified += changedObject(xml);
                ++changed;
            } else {
                modified += xml;
            }
            total += object.objects;
            ++topLevel;
        }
    }
    original += QStringLiteral("</Layout>");
    modified += QStringLiteral("</Layout>");

    DiffBrowserItem item(QStringLiteral("Bench"), XMLQueryType::layout);
    item.type = ChangeType::Edit;
    item.fileName = QStringLiteral("Bench.fmp12");
    item.section = QStringLiteral("Layout");
    item.xmlCodeRemappedOrig = original;
    item.xmlCodeRemappedMod = modified;
    double best = -1;
    qsizetype rows = 0;
    for (int run = 0; run < repeat; ++run) {
        DiffDetailProcessor processor;
        QElapsedTimer timer;
        timer.start();
        rows = processor.changedElementItems(item).size();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        best = best < 0 ? ms : std::min(best, ms);
    }
    printJson(QJsonObject {
        { QStringLiteral("objects"), total },
        { QStringLiteral("topLevelObjects"), topLevel },
        { QStringLiteral("changedObjects"), changed },
        { QStringLiteral("sentences"), rows },
        { QStringLiteral("layoutBytes"), original.size() * 2 },
        { QStringLiteral("detailMs"), best },
    });
    return 0;
}

const CommandRegistration registration("bench-diff-details",
    "SUMMARY [--objects N] [--every K] [--repeat R]   times the detail rows of a changed layout of N objects",
    benchDiffDetailsCommand);

} // namespace

} // namespace vantrel::probe
