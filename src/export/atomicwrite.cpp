#include "export/atomicwrite.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryFile>

#include <cerrno>
#include <filesystem>

namespace vantrel {

namespace {

std::optional<FileWriteError> writeReplacingWithoutSync(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    const auto failure = [&file](const QString &description) {
        return FileWriteError { QStringLiteral("QFileDevice"), int(file.error()), description };
    };
    if (!file.open())
        return failure(file.errorString());
    // A temporary file is private to its owner; the page is an ordinary file.
    file.setPermissions(
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failure(file.errorString());
    file.close();
    std::error_code error;
    std::filesystem::rename(
        QFile::encodeName(file.fileName()).toStdString(), QFile::encodeName(path).toStdString(), error);
    if (error)
        return FileWriteError { QStringLiteral("POSIX"), error.value(), QString::fromStdString(error.message()) };
    file.setAutoRemove(false); // it is the target now
    return std::nullopt;
}

} // namespace

std::optional<FileWriteError> nonRegularWriteTarget(const QString &path)
{
    // The write ends in a rename, which would put a regular file in the place
    // of a device, a FIFO or a socket: only a regular file (or nothing) may
    // stand at the target. Symbolic links are followed, as the write does.
    std::error_code error;
    const std::filesystem::file_status status
        = std::filesystem::status(QFile::encodeName(path).toStdString(), error);
    if (error || status.type() == std::filesystem::file_type::not_found
        || status.type() == std::filesystem::file_type::regular)
        return std::nullopt;
    if (status.type() == std::filesystem::file_type::directory)
        return FileWriteError { QStringLiteral("POSIX"), EISDIR,
            QStringLiteral("A folder stands where the file should be written: ") + path };
    return FileWriteError { QStringLiteral("POSIX"), EINVAL,
        QStringLiteral("Not a regular file (a device, pipe or socket); it is not replaced: ") + path };
}

std::optional<FileWriteError> writeFileAtomically(
    const QString &path, const QByteArray &bytes, WriteDurability durability)
{
    if (std::optional<FileWriteError> refused = nonRegularWriteTarget(path))
        return refused;
    if (durability == WriteDurability::Atomic)
        return writeReplacingWithoutSync(path, bytes);
    QSaveFile file(path);
    const auto failure = [&file]() {
        return FileWriteError { QStringLiteral("QFileDevice"), int(file.error()), file.errorString() };
    };
    if (!file.open(QIODevice::WriteOnly))
        return failure();
    if (file.write(bytes) != bytes.size()) {
        FileWriteError error = failure();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return failure();
    return std::nullopt;
}

QString exportFailureInformativeText(const FileWriteError &error, const QString &path)
{
    QString reason = error.description.trimmed();
    // The text names the path itself; a reason that ends with it says it once.
    const QString pathSuffix = QStringLiteral(": ") + path;
    if (reason.endsWith(pathSuffix) && reason.size() > pathSuffix.size())
        reason.chop(pathSuffix.size());
    if (reason.isEmpty())
        reason = QStringLiteral("unknown error");
    return QStringLiteral("The export could not be completed.\r\"") + QDir::toNativeSeparators(path)
        + QStringLiteral("\" could not be written: ") + reason + QStringLiteral(" (") + error.domain
        + QLatin1Char(' ') + QString::number(error.code) + QLatin1Char(')');
}

} // namespace vantrel
