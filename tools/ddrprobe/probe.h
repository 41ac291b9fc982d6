#pragma once

#include <QtCore/QJsonValue>
#include <QtCore/QStringList>

#include <functional>

namespace vantrel::probe {

// One sub-command of ddrprobe: takes its own arguments (after the command
// name), prints JSON on standard output, errors on standard error, and
// returns the process exit code.
using Command = std::function<int(const QStringList &args)>;

// Registers a command at static-initialisation time; each command lives in
// its own cmd_<name>.cpp.
struct CommandRegistration {
    CommandRegistration(const char *name, const char *usage, Command command);
};

// Prints a JSON value (object or array) on standard output, indented.
void printJson(const QJsonValue &value);
// Prints "ddrprobe: <message>" on standard error and returns 2.
int fail(const QString &message);

} // namespace vantrel::probe
