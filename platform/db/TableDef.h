#pragma once

#include "platform/db/Field.h"
#include "platform/db/FieldList.h"

#include <QString>
#include <memory>

namespace db {

namespace detail {
struct DatabaseState;
struct TableDefState;
}

/**
 * The definition of one table: its name and fields. From Database::TableDefs(name) for a stored
 * table, or Database::CreateTableDef(name) for a new one, which exists once appended to
 * TableDefs().
 *
 *     db::TableDef td = db.CreateTableDef("tblNew");
 *     td.Fields().Append(td.CreateField("intYears", db::dbInteger));
 *     db.TableDefs().Append(td);
 *
 * SetName on a stored table renames it in the file (3010 when the new name is taken).
 */
class TableDef {
public:
    TableDef();
    ~TableDef();
    TableDef(const TableDef &);
    TableDef &operator=(const TableDef &);

    QString Name() const;
    void SetName(const QString &name);
    FieldList Fields() const;
    Field Fields(int index) const;
    Field Fields(const QString &name) const;
    // Gives a field of a stored table another type, keeping its values and the order of the
    // fields. 3265 when there is no such field.
    void ChangeFieldType(const QString &name, int type);
    // Makes a field for Fields().Append; size applies to Text (0 means 255).
    Field CreateField(const QString &name, int type, int size = 0) const;
    // The number of rows of a stored table.
    long RecordCount() const;
    // Opens the whole table as an updatable recordset.
    class Recordset OpenRecordset() const;

private:
    explicit TableDef(std::shared_ptr<detail::TableDefState> state);
    std::shared_ptr<detail::TableDefState> m_state;
    friend class TableDefList;
    friend class Database;
};

/** The TableDefs collection of a database: items by name (3265 when missing) or position. */
class TableDefList {
public:
    TableDefList();
    ~TableDefList();
    TableDefList(const TableDefList &);
    TableDefList &operator=(const TableDefList &);

    int Count() const;
    TableDef Item(int index) const;
    TableDef Item(const QString &name) const;
    TableDef operator[](int index) const { return Item(index); }
    TableDef operator[](const QString &name) const { return Item(name); }
    TableDef operator()(int index) const { return Item(index); }
    TableDef operator()(const QString &name) const { return Item(name); }
    bool Contains(const QString &name) const;
    // Creates the table of a new definition in the file; 3010 when the name exists.
    void Append(const TableDef &table);
    // Drops a table; 3265 when missing.
    void Delete(const QString &name);
    // Reads the list again from the file (the list is read afresh on every call anyway).
    void Refresh() {}

private:
    explicit TableDefList(std::shared_ptr<detail::DatabaseState> database);
    TableDef stored(const QString &name) const;
    std::shared_ptr<detail::DatabaseState> m_database;
    friend class Database;
};

} // namespace db
