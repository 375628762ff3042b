#pragma once

#include "platform/db/DataType.h"

#include <QList>
#include <QString>

/**
 * The one definition of the main database Pelmar.mdb: every table with its fields in stored order,
 * and the stored queries. The delivery tool builds the shipped file from it and the tests compare
 * files against it.
 *
 * Fields that the program itself appends later stand last, in the order they are appended, marked
 * with who appends them; a delivered file holds only the Delivered ones.
 */
namespace PelmarSchema {

// Who puts a field or table into the file.
enum class Origin {
    Delivered,     // shipped in Pelmar.mdb
    UpgradeChain,  // appended at start-up by modSetupGlobal::UpdateDatabase
    ClaimsLoader,  // appended by the claims loader ("ALTER TABLE TBLCLAIMS ADD COLUMN ...")
    UpdateChecker, // the update checker's own table
};

struct FieldDef {
    QString name;
    db::DataType type;
    int size = 0;            // Text only; 0 leaves the engine's default
    bool autoNumber = false; // a Long numbered by the engine
    Origin origin = Origin::Delivered;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    Origin origin = Origin::Delivered;

    // Returns the fields of the given origin, in stored order.
    QList<FieldDef> fieldsOf(Origin o) const;
    // Returns the field named so (exact letter case), or nullptr.
    const FieldDef *field(const QString &fieldName) const;
};

struct StoredQuery {
    QString name;
    QString sql;
};

// Returns every table of the main database, in the order of its description.
const QList<TableDef> &tables();
// Returns the table named so (exact letter case); throws std::out_of_range when there is none.
const TableDef &table(const QString &name);
// Returns the stored delete queries that remove child rows left without an acquisition.
const QList<StoredQuery> &storedQueries();

// The one table of the verification database Verification.mdb, with its fields in stored order: the
// version and save name that identify a row, then the displayed results as text.
const TableDef &verificationTable();

// Names of the taper tables in the order the rate-table viewers list them.
const QStringList &taperTables();

} // namespace PelmarSchema
