#include "probe.h"

#include "platform/preferencestore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>

#include "model/xmllibrary.h"

#include <cstdio>
#include <cstdlib>

namespace vantrel::probe {

namespace {

struct Entry {
    QString usage;
    Command command;
};

QMap<QString, Entry> &commands()
{
    static QMap<QString, Entry> map;
    return map;
}

int usage()
{
    QString text = QStringLiteral("usage: ddrprobe COMMAND ARGS...\n\ncommands:\n");
    for (auto it = commands().constBegin(); it != commands().constEnd(); ++it)
        text += QStringLiteral("  ") + it.key() + QLatin1Char(' ') + it->usage + QLatin1Char('\n');
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return 2;
}

} // namespace

CommandRegistration::CommandRegistration(const char *name, const char *usageText, Command command)
{
    commands().insert(QString::fromUtf8(name), Entry{QString::fromUtf8(usageText), std::move(command)});
}

void printJson(const QJsonValue &value)
{
    QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    const QByteArray bytes = doc.toJson(QJsonDocument::Indented);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

int fail(const QString &message)
{
    const QByteArray line = QByteArray("ddrprobe: ") + message.toLocal8Bit() + QByteArray("\n");
    std::fputs(line.constData(), stderr);
    return 2;
}

} // namespace vantrel::probe

int main(int argc, char **argv)
{
    using namespace vantrel::probe;
    vantrel::initializeXmlLibrary();
    QCoreApplication app(argc, argv);
    // The probe never reads or writes the user's preferences, and keeps its
    // own in memory so a run that is killed leaves nothing behind.
    vantrel::PreferenceStore::useMemoryStore();
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString name = args.takeFirst();
    const auto it = commands().constFind(name);
    if (it == commands().constEnd())
        return usage();
    const int status = it->command(args);
    // The loaded reports can be a GB of small nodes; freeing them one by one
    // takes longer than the system needs to reclaim the whole process.
    // Nothing is freed.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
