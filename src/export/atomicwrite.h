#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace vantrel {

// Why a file could not be written: the error's domain and numeric code, as
// the export alerts show them, and a description for the console.
struct FileWriteError {
    QString domain;
    int code = 0;
    QString description;
};

// How far a write goes before it counts as done.
enum class WriteDurability {
    // Flushed to the disk before it replaces the target (one user file).
    Synced,
    // Replaces the target only once complete, without waiting for the disk:
    // a tree of thousands of pages would otherwise spend most of its time in
    // disk flushes.
    Atomic,
};

// Why nothing may be written at `path`: something other than a regular file
// stands there (a folder, a device, a FIFO, a socket). None for a regular
// file or a new path.
std::optional<FileWriteError> nonRegularWriteTarget(const QString &path);

// Writes the bytes whole or not at all: into a temporary file beside the
// target, renamed over it once complete. An existing regular file is
// replaced; anything else at the target is refused (nonRegularWriteTarget).
std::optional<FileWriteError> writeFileAtomically(
    const QString &path, const QByteArray &bytes, WriteDurability durability = WriteDurability::Synced);

// "The export could not be completed.", a carriage return, then the path in
// double quotes, " could not be written: ", the reason, and the error's
// domain and code in brackets: the text of the export's "Error" alert.
QString exportFailureInformativeText(const FileWriteError &error, const QString &path);

} // namespace vantrel
