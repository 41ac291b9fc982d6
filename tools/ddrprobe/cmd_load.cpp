#include "probe.h"

#include "headlessimport.h"
#include "loading/documentstate.h"
#include "loading/importprocess.h"
#include "loading/recordingimporthost.h"
#include "platform/alerts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace vantrel::probe {

namespace {

QJsonObject detailDataJson(const DetailData &data, const QString &prefix = QString())
{
    QJsonObject object;
    for (auto it = data.cbegin(); it != data.cend(); ++it) {
        if (it.key().startsWith(prefix))
            object.insert(it.key(), it.value());
    }
    return object;
}

QJsonObject rootJson(const BrowserItemPtr &item)
{
    QJsonObject object{{QStringLiteral("name"), item->name}, {QStringLiteral("code"), queryTypeName(item->code)}};
    // Below the roots only the file items, listed on their own.
    if (item->code == XMLQueryType::files && item->name != QLatin1String("Single Files")) {
        QJsonArray children;
        for (const BrowserItemPtr &child : item->children)
            children.append(rootJson(child));
        object.insert(QStringLiteral("children"), children);
    } else {
        object.insert(QStringLiteral("childCount"), int(item->children.size()));
    }
    return object;
}

BrowserItemPtr singleFilesRoot(const BrowserItemList &roots)
{
    for (const BrowserItemPtr &root : roots) {
        if (root->name == QLatin1String("Single Files"))
            return root;
        if (const BrowserItemPtr inner = singleFilesRoot(root->children))
            return inner;
    }
    return nullptr;
}

// load SUMMARY: runs the window's import road headless and prints what the
// window would show: the roots, every file item, the summary's facts and
// totals, the issue log and the load time. The issue lines also go to
// standard error, as every command that loads a DDR prints them; when not one
// report could be read the exit status is 2, after the output.
int loadCommand(const QStringList &args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("usage: load SUMMARY"));

    RecordingAlerts alerts;
    Alerts *previousAlerts = Alerts::instance();
    Alerts::setInstance(&alerts);
    // The loaded reports stay with the process: it exits without freeing
    // them (see main), so the state is deliberately never destroyed.
    DocumentState &state = *new DocumentState;
    RecordingImportHost host(state);
    ImportProcess process(state, host);
    bool finished = false;
    bool refused = false;
    QObject::connect(&process, &ImportProcess::importDone, [&] { finished = true; });
    QObject::connect(&process, &ImportProcess::summaryRefused, [&] { refused = true; });

    QElapsedTimer timer;
    timer.start();
    process.readFromPath(args.first());
    while (!finished && !refused)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 elapsedMs = timer.elapsed();
    Alerts::setInstance(previousAlerts);

    if (refused) {
        const QString text = alerts.shown().isEmpty() ? QStringLiteral("summary refused")
                                                      : alerts.shown().last().informative;
        return fail(QStringLiteral("refused: ") + text);
    }

    QJsonArray roots;
    for (const BrowserItemPtr &root : std::as_const(state.browserContent))
        roots.append(rootJson(root));

    QJsonArray files;
    const BrowserItemPtr singleFiles = singleFilesRoot(state.browserContent);
    if (singleFiles) {
        for (const BrowserItemPtr &item : std::as_const(singleFiles->children)) {
            files.append(QJsonObject{{QStringLiteral("name"), item->name},
                                     {QStringLiteral("code"), queryTypeName(item->code)},
                                     {QStringLiteral("tooltip"), item->tooltip},
                                     {QStringLiteral("detailData"), detailDataJson(item->detailData)}});
        }
    }

    QJsonArray alertList;
    for (const RecordingAlerts::Shown &shown : alerts.shown())
        alertList.append(QJsonObject{{QStringLiteral("title"), shown.message}, {QStringLiteral("text"), shown.informative}});

    const QStringList issues = importIssueLines(state);
    printIssueLines(issues);
    const DetailData rootData = singleFiles ? singleFiles->detailData : DetailData();
    printJson(QJsonObject{
        {QStringLiteral("summary"), args.first()},
        {QStringLiteral("roots"), roots},
        {QStringLiteral("summaryFacts"), detailDataJson(rootData, QStringLiteral("SUMMARY_"))},
        {QStringLiteral("grandTotals"), detailDataJson(rootData, QStringLiteral("FILE_"))},
        {QStringLiteral("files"), files},
        {QStringLiteral("issues"), QJsonArray::fromStringList(issues)},
        {QStringLiteral("alerts"), alertList},
        {QStringLiteral("loadTimeMs"), elapsedMs},
    });
    if (!readAnyReport(state))
        return fail(QStringLiteral("refused: ") + nothingReadText());
    return 0;
}

const CommandRegistration registration("load", "SUMMARY", loadCommand);

} // namespace

} // namespace vantrel::probe
