#pragma once

#include "delivery/PelmarContents.h"
#include "delivery/PelmarSchema.h"
#include "platform/db/Database.h"

#include <QString>

/**
 * Writes the delivered shape of Pelmar.mdb: its tables with the delivered fields, its stored
 * queries, its indexes and the rate contents. The delivery tool builds the shipped file with build(); tests
 * use the smaller members to make files of older shapes.
 *
 *     DeliveredDatabase::build(programDir + "/Database/Pelmar.mdb", password, dataDir);
 *
 * Errors of the database layer (vb::RuntimeError) and of the data files
 * (PelmarContents::DataError) reach the caller; build() then leaves no file behind.
 */
namespace DeliveredDatabase {

// Creates a table holding the given fields of its definition, in the order given.
void createTable(db::Database &database, const PelmarSchema::TableDef &table,
                 const QList<PelmarSchema::FieldDef> &fields);
// Creates every delivered table with its delivered fields.
void createDeliveredTables(db::Database &database);
// Stores the delete queries of PelmarSchema::storedQueries().
void createStoredQueries(db::Database &database);
// Creates the indexes of PelmarIndexes on the delivered tables.
void createIndexes(db::Database &database);
// Adds the rows to their tables, in the order given.
void writeRows(db::Database &database, const PelmarContents::TableRows &rows);

// Builds a new file at path (replacing any file there) keyed with the password, from the data folder.
void build(const QString &path, const QString &password, const QString &dataDir);

// Makes the verification database at path, keyed with the password, with its table and no rows. A
// file already there is kept as it is: it holds the results recorded so far.
void buildVerification(const QString &path, const QString &password);

// Returns the connect string that opens a file keyed with the password.
QString connectString(const QString &password);

} // namespace DeliveredDatabase
