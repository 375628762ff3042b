/*
 * Creates database files under a temporary name beside the target and renames them once they are
 * complete, so an unfinished file does not appear at the final path. The full build reads its data
 * first, then creates tables, queries, rows and indexes in one transaction and replaces the old
 * file. The verification build makes a single empty table and leaves an existing file alone. Both
 * remove the temporary file on failure and pass the error on.
 */
#include "delivery/DeliveredDatabase.h"

#include "delivery/PelmarIndexes.h"
#include "platform/db/DBEngine.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DeliveredDatabase {

void createTable(db::Database &database, const PelmarSchema::TableDef &table,
                 const QList<PelmarSchema::FieldDef> &fields)
{
    db::TableDef td = database.CreateTableDef(table.name);
    for (const PelmarSchema::FieldDef &f : fields) {
        db::Field field = td.CreateField(f.name, f.type, f.size);
        // The counter attribute belongs to the field's definition, so it is set before the field
        // is appended.
        if (f.autoNumber)
            field.SetAttributes(db::dbAutoIncrField);
        td.Fields().Append(field);
    }
    // The definition is only assembled up to here; this append creates the table in the database.
    database.TableDefs().Append(td);
}

void createDeliveredTables(db::Database &database)
{
    // Origin is checked twice: a delivered table can also define fields of another origin, and
    // fieldsOf leaves those out.
    for (const PelmarSchema::TableDef &t : PelmarSchema::tables())
        if (t.origin == PelmarSchema::Origin::Delivered)
            createTable(database, t, t.fieldsOf(PelmarSchema::Origin::Delivered));
}

void createStoredQueries(db::Database &database)
{
    for (const PelmarSchema::StoredQuery &q : PelmarSchema::storedQueries())
        database.CreateQueryDef(q.name, q.sql);
}

void createIndexes(db::Database &database)
{
    for (const PelmarIndexes::IndexDef &index : PelmarIndexes::kIndexes)
        database.Execute(PelmarIndexes::createStatement(index));
}

void writeRows(db::Database &database, const PelmarContents::TableRows &rows)
{
    db::Recordset rs = database.TableDefs(rows.table).OpenRecordset();
    for (const std::vector<vb::Variant> &row : rows.rows) {
        rs.AddNew();
        // Value i belongs to field i, so a row needs at least as many values as there are fields.
        // Fields are addressed by name, so their order need not match the table's.
        for (int i = 0; i < rows.fields.size(); ++i)
            rs[rows.fields[i]].SetValue(row[static_cast<size_t>(i)]);
        rs.Update();
    }
    rs.Close();
}

QString connectString(const QString &password)
{
    return QStringLiteral(";pwd=") + password;
}

void buildVerification(const QString &path, const QString &password)
{
    if (QFileInfo::exists(path))
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString partial = path + QStringLiteral(".new");
    // Clears what an interrupted run may have left under this name.
    QFile::remove(partial);
    try {
        db::Database database = db::DBEngine::CreateDatabase(partial, connectString(password));
        createTable(database, PelmarSchema::verificationTable(), PelmarSchema::verificationTable().fields);
        database.Close();
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // Access is narrowed before the rename, so the file never stands at its final path with wider
    // permissions.
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QFile::rename does not overwrite, so a file that has appeared at path meanwhile is kept and
    // the call fails.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw PelmarContents::DataError(("cannot write " + path).toStdString());
    }
}

void build(const QString &path, const QString &password, const QString &dataDir)
{
    // Read every data file before touching the old file, so a bad file leaves the old one in place.
    const QList<PelmarContents::TableRows> contents = PelmarContents::load(dataDir);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString partial = path + QStringLiteral(".new");
    QFile::remove(partial);
    try {
        db::Database database = db::DBEngine::CreateDatabase(partial, connectString(password));
        {
            db::Transaction unit(database, QStringLiteral("BuildPelmarDatabase"));
            createDeliveredTables(database);
            createStoredQueries(database);
            for (const PelmarContents::TableRows &t : contents)
                writeRows(database, t);
            // Comes after the rows, so each index is built once over the finished contents instead
            // of being updated with every insert.
            createIndexes(database);
            unit.Commit();
        }
        database.Close();
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The old file has to go first, because QFile::rename refuses an existing target.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw PelmarContents::DataError(("cannot write " + path).toStdString());
    }
}

} // namespace DeliveredDatabase
