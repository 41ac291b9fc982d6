/*
 * Compares generated text with a stored golden file, or rewrites that file when
 * VANTREL_UPDATE_GOLDEN is exactly 1; an unset or non-numeric value reads as 0 and compares.
 */
#include "common/golden.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace vantrel::test {

void expectGolden(const QString &path, const QString &actual)
{
    const QByteArray bytes = actual.toUtf8();
    if (qEnvironmentVariableIntValue("VANTREL_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << qPrintable(path);
        out.write(bytes);
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing golden " << qPrintable(path);
    const QByteArray expected = in.readAll();
    // The .actual copy is written only on a mismatch, and a failure to open it is ignored; the
    // EXPECT_EQ below is what fails the test.
    if (expected != bytes) {
        QFile dump(path + QStringLiteral(".actual"));
        if (dump.open(QIODevice::WriteOnly))
            dump.write(bytes);
    }
    EXPECT_EQ(expected.toStdString(), bytes.toStdString()) << "golden " << qPrintable(path);
}

} // namespace vantrel::test
