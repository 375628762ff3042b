#pragma once

#include "platform/basic/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

/**
 * The delivered rows of Pelmar.mdb, read from the rate data files: one CSV file per table, its
 * header naming the table's fields. Values take the types that PelmarSchema gives the fields;
 * dates are dd/mm/yyyy, Yes/No is True/False, an empty cell is Null.
 *
 *     for (const PelmarContents::TableRows &t : PelmarContents::load(dataDir)) ...
 *
 * A missing file, an unknown field or a value that does not fit its field throws
 * PelmarContents::DataError naming the file and line.
 */
namespace PelmarContents {

struct TableRows {
    QString table;
    QStringList fields;
    std::vector<std::vector<vb::Variant>> rows;
};

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Returns the data file names (relative to the data folder) with the table each one fills.
const QList<QPair<QString, QString>> &dataFiles();

// Reads every data file of the folder into rows, in the order of dataFiles().
QList<TableRows> load(const QString &dataDir);

// Converts one cell to the value of a field of the given DAO type; throws DataError when it does not fit.
vb::Variant parseCell(const QString &cell, int daoType);

} // namespace PelmarContents
