#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace vantrel::test {

// tests/fixtures in the source tree.
QString fixturesDir();
QString fixturePath(const QString &relative);
QByteArray readFixture(const QString &relative);

// The real DDR exports beside the repository (../shared/ddr-samples), or an
// empty string when that folder is absent; tests that need it skip then.
QString ddrSamplesDir();

// Encodes UTF-8 XML text as UTF-16LE with a byte-order mark, as FileMaker writes DDRs.
QByteArray utf16leWithBom(const QByteArray &utf8);

} // namespace vantrel::test

// Skips the current test when the real DDR samples are not present.
#define VANTREL_REQUIRE_DDR_SAMPLES()                                                              \
    do {                                                                                           \
        if (::vantrel::test::ddrSamplesDir().isEmpty())                                            \
            GTEST_SKIP() << "../shared/ddr-samples is not present";                                \
    } while (false)
