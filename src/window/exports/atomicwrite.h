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

// Writes the bytes whole or not at all: into a temporary file beside the
// target, renamed over it once complete. An existing file is replaced.
std::optional<FileWriteError> writeFileAtomically(const QString &path, const QByteArray &bytes);

// "The export could not be completed.", a carriage return, then the error's
// domain and code: the text of the export's "Error" alert.
QString exportFailureInformativeText(const FileWriteError &error);

} // namespace vantrel
