#pragma once

#include <QtCore/QString>

namespace vantrel::test {

// Compares `actual` with the golden file at `path` byte for byte (as UTF-8).
// With VANTREL_UPDATE_GOLDEN=1 in the environment the golden is written
// instead. A mismatch leaves the actual text beside the golden as
// <path>.actual, for a diff.
void expectGolden(const QString &path, const QString &actual);

} // namespace vantrel::test
