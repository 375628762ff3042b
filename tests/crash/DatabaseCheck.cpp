/*
 * Opens a database file twice and turns what it holds into texts that can be compared.
 * readDatabase() goes first through the program's database layer, where a refusal ends the reading
 * with its reason in the state. Only then does it query the file directly through Connection, for
 * the integrity check, the orphan rows and one text per acquisition. The order matters, since the
 * first opening does the recovery that the direct queries then find done.
 */
#include "tests/crash/DatabaseCheck.h"

#include "platform/basic/RuntimeError.h"
#include "platform/db/DBEngine.h"

#include <QFile>
#include <QStringList>

// The key functions of SQLCipher are declared only with the codec switched on.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace pelmartest::crash {

namespace {

// Owns one SQLite handle and closes it at the end, so it can't be copied: two owners would close
// the same handle.
class Connection {
public:
    Connection(const QString &path, const QString &password)
    {
        // A failed open isn't reported here; it shows when the first query can't be prepared.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        const QByteArray key = password.toUtf8();
        // The key must be set before the first query. SQLCipher doesn't test it here: a wrong
        // password shows only when a query reads the file.
        sqlite3_key(m_db, key.constData(), int(key.size()));
    }
    ~Connection() { sqlite3_close_v2(m_db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Returns every row of a query, each as its columns' texts; the named columns are left out.
    QList<QStringList> rows(const QString &sql, const QStringList &leftOut = {}, QString *error = nullptr) const
    {
        // An empty list means no rows or a failed query. Only error tells them apart, and as it is
        // written on failure alone, one string shared by several calls keeps the last message.
        QList<QStringList> out;
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            if (error)
                *error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return out;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (leftOut.contains(QString::fromUtf8(sqlite3_column_name(st, c)), Qt::CaseInsensitive))
                    continue;
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                // A NULL gets a text of its own, so it doesn't compare equal to an empty string.
                row << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            out << row;
        }
        if (rc != SQLITE_DONE && error)
            *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
};

struct ChildTable {
    const char *table;
    const char *link;
};
const ChildTable kChildTables[] = {{"tblClaims", "acqID"}, {"tblEnhancement", "AcqID"}, {"tblAssetStatus", "AcqID"}};

} // namespace

DatabaseState readDatabase(const QString &path, const QString &password)
{
    DatabaseState state;
    try {
        // Opened for writing, as the next start opens it: a transaction cut short is rolled back then.
        db::Database opened = db::DBEngine::OpenDatabase(path, false, false, QStringLiteral(";pwd=") + password);
        opened.TableDefs();
        opened.Close();
        db::DBEngine::CloseIdleConnections();
        state.opens = true;
    } catch (const vb::RuntimeError &e) {
        state.failure = QStringLiteral("%1 %2").arg(e.number()).arg(e.description());
        return state;
    }
    const Connection c(path, password);
    QString error;
    const QList<QStringList> integrity = c.rows(QStringLiteral("PRAGMA integrity_check"), {}, &error);
    // The check answers with the single row "ok" or with rows of problems, of which the first is
    // kept.
    state.integrity = integrity.isEmpty() ? error : integrity.first().join(QLatin1Char(' '));
    for (const ChildTable &t : kChildTables)
        state.orphans += c.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 NOT IN (SELECT ID FROM tblAcquisition)")
                                    .arg(QLatin1String(t.table), QLatin1String(t.link)),
                                {}, &error)
                             .size();
    for (const QStringList &row : c.rows(QStringLiteral("SELECT ID, strSaveTitle FROM tblAcquisition"), {}, &error)) {
        QStringList parts;
        for (const QStringList &own :
             c.rows(QStringLiteral("SELECT * FROM tblAcquisition WHERE ID = %1").arg(row[0]), {"dtModified", "dtCreated"}))
            parts << own.join(QLatin1Char('|'));
        for (const ChildTable &t : kChildTables) {
            QStringList children;
            for (const QStringList &child : c.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 = %3")
                                                        .arg(QLatin1String(t.table), QLatin1String(t.link), row[0]),
                                                    {"ID"}))
                children << child.join(QLatin1Char('|'));
            // Sorting makes the order of the rows irrelevant: "b|1" and "a|1" give "a|1;b|1"
            // either way. The child's own ID is left out above, so a row stored again under
            // another ID still compares equal.
            children.sort();
            parts << QLatin1String(t.table) + QLatin1Char(':') + children.join(QLatin1Char(';'));
        }
        state.acquisitions.insert(row[1], parts.join(QLatin1Char('\n')));
    }
    if (!error.isEmpty())
        state.failure = error;
    return state;
}

} // namespace pelmartest::crash
