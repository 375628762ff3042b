#pragma once

#include <QList>
#include <QtGlobal>
#include <memory>

class clsExpenditure;

/** Enhancement items in the order loaded or added. */
using ExpenditureCollection = QList<std::shared_ptr<clsExpenditure>>;

/**
 * The enhancement expenditure items of one acquisition: loaded from tblEnhancement, edited in memory by
 * the enhancement dialog and written back by the acquisition window when it saves.
 * intialise raises the database error to the caller and then leaves the items as they were.
 */
class clsExpenditures {
public:
    clsExpenditures();
    ~clsExpenditures();

    // One item held on its own, apart from the collection.
    void expenditure(std::shared_ptr<clsExpenditure> Value) { objExpenditure = std::move(Value); }
    const std::shared_ptr<clsExpenditure> &expenditure() const { return objExpenditure; }
    void expenditures(ExpenditureCollection Value) { colExpenditures = std::move(Value); }
    ExpenditureCollection &expenditures() { return colExpenditures; }
    const ExpenditureCollection &expenditures() const { return colExpenditures; }

    // Loads the items of the acquisition through a connection of its own and adds them at the end;
    // all or nothing.
    void intialise(qint32 AcquisitionID);
    // Returns the sum of the items' values.
    double totalExpenditure() const;

private:
    std::shared_ptr<clsExpenditure> objExpenditure;
    ExpenditureCollection colExpenditures;
};
