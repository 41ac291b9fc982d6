#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <functional>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace vantrel {

// A value bound to a "?" parameter: NULL, an integer, a text, or a text
// already encoded as UTF-8.
using SqlValue = std::variant<std::monostate, qint64, QString, QByteArray>;
using SqlValues = QList<SqlValue>;

// One row: column name (its alias where the statement gives one) to value;
// texts as QString, integers as qint64, NULL as an invalid QVariant.
using SqlRow = QVariantMap;

// The in-memory SQLite database of one section comparison. Never a file.
// Statements are prepared once per text and reused; values are only ever
// bound, never spliced into the text. Every operation is safe on a database
// that failed to open: it fails (or finds nothing). Every failure is logged
// as a warning where it happens, and the first one since clearFailure() is
// kept for whoever has to say what failed. One thread at a time; a statement
// must not be run again from inside its own forEachRow.
class DiffDatabase
{
public:
    enum class Mode {
        InMemory,
        Closed, // stands for a database that failed to open
    };
    explicit DiffDatabase(Mode mode = Mode::InMemory);
    ~DiffDatabase();
    DiffDatabase(const DiffDatabase &) = delete;
    DiffDatabase &operator=(const DiffDatabase &) = delete;

    bool isOpen() const { return m_db != nullptr; }
    // For reading parts of long values (sqlite3_blob); null when not open.
    sqlite3 *handle() const { return m_db; }

    // What failed first since the last clearFailure() (or since opening):
    // the statement's kind and the database's message; empty when nothing did.
    const QString &failure() const { return m_failure; }
    void clearFailure()
    {
        if (m_db)
            m_failure.clear();
    }

    // Runs a script of statements without parameters.
    bool executeScript(const QString &script);
    // Runs one statement with bound values; false when it fails.
    bool execute(const QString &statement, const SqlValues &values = {});
    // Every result row of one query, in result order; empty when it fails
    // (`ok` tells the two apart).
    QList<SqlRow> query(const QString &statement, const SqlValues &values = {}, bool *ok = nullptr);
    // Column 0 of the first row as an integer; -1 when the query fails.
    qint64 queryInteger(const QString &statement, const SqlValues &values = {});
    // Steps a query row by row, handing each statement positioned on a row
    // to `row`, which returns false to stop.
    bool forEachRow(const QString &statement, const SqlValues &values, const std::function<bool(sqlite3_stmt *)> &row);

    // Column readers for forEachRow.
    static qint64 columnInteger(sqlite3_stmt *statement, int column);
    static QString columnText(sqlite3_stmt *statement, int column);
    static QByteArray columnUtf8(sqlite3_stmt *statement, int column);
    static bool columnIsNull(sqlite3_stmt *statement, int column);

    bool beginTransaction() { return executeScript(QStringLiteral("BEGIN")); }
    bool commitTransaction() { return executeScript(QStringLiteral("COMMIT")); }

private:
    sqlite3_stmt *prepared(const QString &statement, const SqlValues &values);
    void release(sqlite3_stmt *statement);
    void noteFailure(const QString &what, const QString &statement);

    sqlite3 *m_db = nullptr;
    QString m_failure;
    QHash<QString, sqlite3_stmt *> m_statements;
};

} // namespace vantrel
