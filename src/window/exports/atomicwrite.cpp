/*
 * Writes a file through QSaveFile, so the target changes only when a complete write commits. Also
 * formats a write error for the export alert.
 */
#include "atomicwrite.h"

#include <QtCore/QSaveFile>

namespace vantrel {

std::optional<FileWriteError> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    const auto failure = [&file]() {
        return FileWriteError { QStringLiteral("QFileDevice"), int(file.error()), file.errorString() };
    };
    if (!file.open(QIODevice::WriteOnly))
        return failure();
    // A short write keeps its error, then cancels, so commit never replaces the target with
    // partial bytes.
    if (file.write(bytes) != bytes.size()) {
        FileWriteError error = failure();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return failure();
    return std::nullopt;
}

QString exportFailureInformativeText(const FileWriteError &error)
{
    // Example: error code 5 gives the fixed sentence, a carriage return, then "QFileDevice (5)".
    return QStringLiteral("The export could not be completed.\r") + error.domain + QStringLiteral(" (")
        + QString::number(error.code) + QLatin1Char(')');
}

} // namespace vantrel
