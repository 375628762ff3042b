#include "engine/clsExpenditures.h"

#include "activestate/clsActiveDetails.h"
#include "engine/clsExpenditure.h"
#include "platform/basic/Conversions.h"
#include "platform/db/Database.h"
#include "startup/modSetupGlobal.h"

clsExpenditures::clsExpenditures() = default;
clsExpenditures::~clsExpenditures() = default;

void clsExpenditures::intialise(qint32 AcquisitionID)
{
    // A connection of its own; the handles close it and the recordset when they go, also when a
    // read fails, and nothing is added unless every row was read.
    db::Database connection = modSetupGlobal::objActiveDetails->OpenOwnConnection();
    ExpenditureCollection loaded;
    db::Recordset rs =
        connection.OpenRecordset(QStringLiteral("Select * from tblEnhancement where AcqID = %1").arg(AcquisitionID));
    while (!rs.EOF_()) {
        auto item = std::make_shared<clsExpenditure>();
        item->expenditureDate(vb::CDate(rs.Fields(QStringLiteral("Date")).Value()));
        item->expenditureValue(vb::CDbl(rs.Fields(QStringLiteral("Value")).Value()));
        loaded.append(item);
        rs.MoveNext();
    }
    rs.Close();
    connection.Close();
    colExpenditures.append(loaded);
}

double clsExpenditures::totalExpenditure() const
{
    double total = 0;
    for (const auto &item : colExpenditures)
        total += item->expenditureValue();
    return total;
}
