#include "activestate/ClientLists.h"

#include "platform/basic/Conversions.h"
#include "startup/modSetupGlobal.h"

const ClientLists::Lists &ClientLists::read(db::Database &database)
{
    if (matches(database, database.ChangeStamp()))
        return *m_lists;
    const db::Database::Stamp stamp = database.ChangeStamp();
    Lists read;
    // Read in one pass: a practice can have thousands of clients, and no field is written.
    const db::ColumnValues rows = database.ReadColumns(QStringLiteral("SELECT strClient, strRef, [Default] FROM tblClient"));
    for (int r = 0; r < rows.RowCount(); ++r) {
        const vb::Variant builtIn = rows.Value(r, 2);
        if (builtIn.isNull() || !vb::CBool(builtIn)) {
            read.names.append(modSetupGlobal::NullToString(rows.Value(r, 0)));
            read.references.append(modSetupGlobal::NullToString(rows.Value(r, 1)));
        }
    }
    m_file = database.Name();
    m_stamp = stamp;
    m_lists = std::move(read);
    return *m_lists;
}

std::optional<db::Database::Stamp> ClientLists::mark(const db::Database &database) const
{
    const db::Database::Stamp stamp = database.ChangeStamp();
    if (!matches(database, stamp))
        return std::nullopt;
    return stamp;
}

void ClientLists::keepSince(const db::Database &database, const std::optional<db::Database::Stamp> &mark)
{
    if (!mark || !matches(database, *mark))
        return;
    // The file's version moves only with another program's writes; this program's own are the
    // caller's, which left the clients alone.
    const db::Database::Stamp now = database.ChangeStamp();
    if (now.handle == mark->handle && now.version == mark->version)
        m_stamp = now;
}

bool ClientLists::matches(const db::Database &database, const db::Database::Stamp &stamp) const
{
    return m_lists && m_stamp == stamp && m_file == database.Name();
}
