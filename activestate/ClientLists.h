#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <optional>

/**
 * The names and references of the clients a user can choose, as last read from tblClient, kept
 * while the file's rows are unchanged: every open, save and change of window fills the lists again.
 * Writes of this program that leave tblClient alone need not make them read again:
 *
 *     const auto mark = clients.mark(dbMain);
 *     ...                                  // writes to other tables only
 *     clients.keepSince(dbMain, mark);
 *     const ClientLists::Lists &lists = clients.read(dbMain);   // no reread
 *
 * Database errors go to the caller.
 */
class ClientLists {
public:
    struct Lists {
        QStringList names;
        QStringList references;
    };

    // The clients other than the built-in ones, read again when the file's rows may have changed.
    const Lists &read(db::Database &database);
    // Where the file stands while the kept lists match it; empty when they do not.
    std::optional<db::Database::Stamp> mark(const db::Database &database) const;
    // For writes since the mark that left tblClient alone: the lists stay kept, unless another
    // program has written to the file meanwhile.
    void keepSince(const db::Database &database, const std::optional<db::Database::Stamp> &mark);

private:
    bool matches(const db::Database &database, const db::Database::Stamp &stamp) const;

    QString m_file;
    db::Database::Stamp m_stamp;
    std::optional<Lists> m_lists;
};
