#pragma once

#include "platform/db/Field.h"
#include "platform/db/FieldList.h"

#include <QString>
#include <memory>

namespace db {

namespace detail {
struct RecordsetState;
}

/**
 * The rows of a statement, read when the recordset opens (a dynaset over a snapshot of the rows:
 * it holds no lock on the file while it stays open). Updatable when the statement reads one
 * table: AddNew/Edit, SetValue on fields, Update writes the row through to the table; Delete
 * removes the current row.
 *
 *     db::Recordset rs = dbMain.OpenRecordset("SELECT * FROM tblClient WHERE ID = 1");
 *     while (!rs.EOF_()) { names << rs["strClient"].Value().get<QString>(); rs.MoveNext(); }
 *
 * EOF is a macro of the C library, so the member is EOF_(); BOF() matches it.
 * RecordCount() is the number of rows visited so far (at least 1 when there is a row), the full
 * count after MoveLast. A row added by AddNew/Update joins the end of the rows; the current row
 * stays where it was. An AutoNumber field holds its new number right after AddNew and may be
 * overwritten before Update. Moving past either end, or reading a field without a current row,
 * raises 3021. Errors of the engine raise their Jet numbers (3022 duplicate, 3349 overflow...).
 */
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset &);
    Recordset &operator=(const Recordset &);

    bool EOF_() const;
    bool BOF() const;
    long RecordCount() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    FieldList Fields() const;
    Field Fields(int index) const;
    Field Fields(const QString &name) const;
    Field operator[](const QString &name) const { return Fields(name); }
    Field operator[](int index) const { return Fields(index); }
    Field operator()(const QString &name) const { return Fields(name); }
    Field operator()(int index) const { return Fields(index); }

    // True when AddNew/Edit/Delete are allowed (the statement reads one table of a writable database).
    bool Updatable() const;
    void AddNew();
    void Edit();
    // Writes the row begun by AddNew or Edit; raises 3020 when neither was called.
    void Update();
    // Drops the changes of AddNew or Edit.
    void CancelUpdate();
    void Delete();
    void Close();
    // False once closed, and for a default-constructed handle ("Nothing").
    bool IsOpen() const;

private:
    explicit Recordset(std::shared_ptr<detail::RecordsetState> state);
    detail::RecordsetState &state() const;
    std::shared_ptr<detail::RecordsetState> m_state;
    friend class Database;
    friend class QueryDef;
    friend class TableDef;
};

} // namespace db
