/*
 * Wraps a private in-memory SQLite connection and caches one prepared statement per distinct
 * statement text. Every call goes through prepared(), which compiles a statement on first use and
 * binds the values to its positional parameters. execute, forEachRow and query then step the
 * statement, and release() resets it and clears its bindings so the next use starts clean.
 * noteFailure logs every failure but keeps only the first message. In Closed mode, or after a
 * failed open, the handle is null, and each call returns failure without touching SQLite.
 */
#include "diff/diffdatabase.h"

#include "platform/logging.h"

#include <sqlite3.h>

namespace vantrel {

DiffDatabase::DiffDatabase(Mode mode)
{
    const QString notOpened = QStringLiteral("the comparison database could not be opened");
    // Closed mode records a failure even though nothing was tried. clearFailure() never clears it,
    // because it requires an open handle.
    if (mode == Mode::Closed) {
        m_failure = notOpened;
        return;
    }
    // A private in-memory database, never a file on disk.
    sqlite3 *db = nullptr;
    const int rc
        = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr);
    if (rc != SQLITE_OK) {
        m_failure = notOpened + QStringLiteral(" (") + QString::fromUtf8(sqlite3_errstr(rc)) + u')';
        qCWarning(lcDiff).noquote() << "Unable to open database:" << m_failure;
        // sqlite3_open_v2 can hand back a handle even when it fails, and that handle must still be
        // closed.
        if (db)
            sqlite3_close(db);
        return;
    }
    m_db = db;
    // Nothing is ever rolled back, so no journal keeps old pages. Pages of
    // 32 KB keep a long text in few overflow pages without leaving much of
    // the last one empty (measured against 4, 8, 16 and 64 KB).
    executeScript(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA page_size=32768;"));
}

DiffDatabase::~DiffDatabase()
{
    // Cached statements are finalized before the connection is closed, because SQLite will not
    // close a connection that still has unfinalized statements.
    for (sqlite3_stmt *s : std::as_const(m_statements))
        sqlite3_finalize(s);
    if (m_db)
        sqlite3_close(m_db);
}

void DiffDatabase::noteFailure(const QString &what, const QString &statement)
{
    // The statement is collapsed to single spaces and cut to 80 characters, so a long script shows
    // only its start in the message.
    const QString message = what + QStringLiteral(" (") + statement.simplified().left(80) + u')';
    qCWarning(lcDiff).noquote() << "SQL failure:" << message;
    if (m_failure.isEmpty())
        m_failure = message;
}

bool DiffDatabase::executeScript(const QString &script)
{
    if (!m_db)
        return false;
    char *error = nullptr;
    // sqlite3_exec runs the statements of the script in order and stops at the first one that
    // fails. Its error text is freed with sqlite3_free, which accepts null.
    const int rc = sqlite3_exec(m_db, script.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
        noteFailure(QString::fromUtf8(error ? error : sqlite3_errstr(rc)), script);
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

sqlite3_stmt *DiffDatabase::prepared(const QString &statement, const SqlValues &values)
{
    if (!m_db)
        return nullptr;
    // The cache key is the exact text, so two texts that differ only in spacing are prepared and
    // kept as two separate statements.
    sqlite3_stmt *s = m_statements.value(statement);
    if (!s) {
        const QByteArray utf8 = statement.toUtf8();
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &s, nullptr) != SQLITE_OK || !s) {
            noteFailure(QString::fromUtf8(sqlite3_errmsg(m_db)), statement);
            return nullptr;
        }
        m_statements.insert(statement, s);
    }
    const int parameters = sqlite3_bind_parameter_count(s);
    // Fewer values than parameters is a failure, while values beyond the parameter count are
    // ignored.
    if (values.size() < parameters) {
        noteFailure(QStringLiteral("%1 values for %2 parameters").arg(values.size()).arg(parameters), statement);
        return nullptr;
    }
    for (int i = 0; i < parameters; ++i) {
        const SqlValue &v = values.at(i);
        int rc = SQLITE_OK;
        if (const auto *n = std::get_if<qint64>(&v)) {
            rc = sqlite3_bind_int64(s, i + 1, *n);
        } else if (const auto *t = std::get_if<QString>(&v)) {
            const QByteArray utf8 = t->toUtf8();
            // The UTF-8 buffer is local to this branch, so SQLITE_TRANSIENT makes SQLite take its
            // own copy.
            rc = sqlite3_bind_text(s, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else if (const auto *b = std::get_if<QByteArray>(&v)) {
            // The values outlive the statement's step, so the bytes need no copy.
            rc = sqlite3_bind_text(s, i + 1, b->constData(), int(b->size()), SQLITE_STATIC);
        } else {
            // std::monostate binds SQL NULL.
            rc = sqlite3_bind_null(s, i + 1);
        }
        if (rc != SQLITE_OK) {
            noteFailure(QString::fromUtf8(sqlite3_errmsg(m_db)), statement);
            // Resetting here drops the bindings already made, so a statement left half bound never
            // reaches the next caller.
            release(s);
            return nullptr;
        }
    }
    return s;
}

void DiffDatabase::release(sqlite3_stmt *statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool DiffDatabase::execute(const QString &statement, const SqlValues &values)
{
    sqlite3_stmt *s = prepared(statement, values);
    if (!s)
        return false;
    int rc = sqlite3_step(s);
    // Any rows are stepped past, so a statement that returns rows still runs to completion.
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(s);
    if (rc != SQLITE_DONE)
        noteFailure(QString::fromUtf8(sqlite3_errmsg(m_db)), statement);
    release(s);
    return rc == SQLITE_DONE;
}

bool DiffDatabase::forEachRow(
    const QString &statement, const SqlValues &values, const std::function<bool(sqlite3_stmt *)> &row)
{
    sqlite3_stmt *s = prepared(statement, values);
    if (!s)
        return false;
    int rc = sqlite3_step(s);
    while (rc == SQLITE_ROW) {
        // A callback that stops early counts as success, the same as reaching the end of the rows.
        if (!row(s)) {
            rc = SQLITE_DONE;
            break;
        }
        rc = sqlite3_step(s);
    }
    if (rc != SQLITE_DONE)
        noteFailure(QString::fromUtf8(sqlite3_errmsg(m_db)), statement);
    // The statement is reset whether it succeeded or not, so it can be reused from the cache.
    release(s);
    return rc == SQLITE_DONE;
}

QList<SqlRow> DiffDatabase::query(const QString &statement, const SqlValues &values, bool *ok)
{
    QList<SqlRow> rows;
    const bool done = forEachRow(statement, values, [&rows](sqlite3_stmt *s) {
        SqlRow row;
        const int columns = sqlite3_column_count(s);
        for (int c = 0; c < columns; ++c) {
            const QString name = QString::fromUtf8(sqlite3_column_name(s, c));
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                // Integers come out as qint64, NULL as an invalid QVariant and floats as double.
                // Text and blob columns fall to the default case and are read as UTF-8 text.
                row.insert(name, qint64(sqlite3_column_int64(s, c)));
                break;
            case SQLITE_NULL:
                row.insert(name, QVariant());
                break;
            case SQLITE_FLOAT:
                row.insert(name, sqlite3_column_double(s, c));
                break;
            default:
                row.insert(name, columnText(s, c));
                break;
            }
        }
        rows.append(row);
        return true;
    });
    // On failure, any rows read before the error are dropped.
    if (!done)
        rows.clear();
    if (ok)
        *ok = done;
    return rows;
}

qint64 DiffDatabase::queryInteger(const QString &statement, const SqlValues &values)
{
    // The start value stays in place when the query yields no row. Such a query returns -1 even
    // though it succeeded, just as a stored -1 does.
    qint64 result = -1;
    const bool done = forEachRow(statement, values, [&result](sqlite3_stmt *s) {
        result = sqlite3_column_int64(s, 0);
        // Returning false stops after the first row.
        return false;
    });
    return done ? result : -1;
}

qint64 DiffDatabase::columnInteger(sqlite3_stmt *statement, int column)
{
    return sqlite3_column_int64(statement, column);
}

QString DiffDatabase::columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    // sqlite3_column_text is called before sqlite3_column_bytes, so the byte count is that of the
    // UTF-8 text. A NULL column gives a null QString.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

QByteArray DiffDatabase::columnUtf8(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    // This reads the same bytes as columnText but keeps them as UTF-8 without decoding.
    return text ? QByteArray(text, sqlite3_column_bytes(statement, column)) : QByteArray();
}

bool DiffDatabase::columnIsNull(sqlite3_stmt *statement, int column)
{
    return sqlite3_column_type(statement, column) == SQLITE_NULL;
}

} // namespace vantrel
