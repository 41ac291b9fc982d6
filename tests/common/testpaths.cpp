/*
 * Resolves fixture and sample folders from build-time source paths and the environment, and
 * re-encodes fixture text as FileMaker stores DDRs.
 */
#include "testpaths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringEncoder>

namespace vantrel::test {

QString fixturesDir()
{
    return QString::fromUtf8(VANTREL_FIXTURES_DIR);
}

QString fixturePath(const QString &relative)
{
    return fixturesDir() + QLatin1Char('/') + relative;
}

QByteArray readFixture(const QString &relative)
{
    QFile file(fixturePath(relative));
    // A missing or unreadable fixture gives an empty array, not a test failure.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString ddrSamplesDir()
{
    // VANTREL_DDR_SAMPLES overrides the default sibling folder; either way a folder that does not
    // exist gives an empty string, which VANTREL_REQUIRE_DDR_SAMPLES turns into a skip.
    const QByteArray fromEnv = qgetenv("VANTREL_DDR_SAMPLES");
    const QString dir = fromEnv.isEmpty()
        ? QDir::cleanPath(QString::fromUtf8(VANTREL_SOURCE_DIR) + QStringLiteral("/../shared/ddr-samples"))
        : QString::fromLocal8Bit(fromEnv);
    return QDir(dir).exists() ? dir : QString();
}

QByteArray utf16leWithBom(const QByteArray &utf8)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(QString::fromUtf8(utf8));
}

} // namespace vantrel::test
