#pragma once

#include "platform/basic/Variant.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace pelmartest {

/**
 * A database file of a test's own, in the delivered shape (built from the rate data files) or
 * empty, keyed with a random password. Tests reshape it into older forms through db().
 *
 *     FixtureDatabase file(env.root() + "/Pelmar.mdb");
 *     file.db().Execute("DELETE * FROM tblTaperNBacqLatest");
 */
class FixtureDatabase {
public:
    enum class Shape { Delivered, Empty };

    explicit FixtureDatabase(const QString &path, Shape shape = Shape::Delivered);

    db::Database &db() { return m_db; }
    const QString &path() const { return m_path; }
    const QString &password() const { return m_password; }
    // Closes the connection and opens the file again.
    void reopen();

private:
    QString m_path;
    QString m_password;
    db::Database m_db;
};

// Returns the folder of the delivered rate data files.
QString rateDataFolder();

// Returns a value as text for comparisons: "Null", "True"/"False", dates as dd/mm/yyyy, numbers
// in their shortest form.
QString valueText(const vb::Variant &value);
// Returns each row of the statement as its values' texts joined by "|", in the order returned.
QStringList rowsAsText(db::Database &database, const QString &sql);
// Returns the names of the table's fields in stored order.
QStringList fieldNames(db::Database &database, const QString &table);
// Returns every table's fields and rows as text, for before-and-after comparisons.
QStringList wholeDatabaseAsText(db::Database &database);

} // namespace pelmartest
