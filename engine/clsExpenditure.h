#pragma once

#include "platform/basic/Variant.h"

/** One enhancement expenditure item: an amount spent on the asset on one date. Plain storage. */
class clsExpenditure {
public:
    void expenditureValue(double Value) { dblValue = Value; }
    double expenditureValue() const { return dblValue; }
    void expenditureDate(vb::Date Value) { dtDate = Value; }
    vb::Date expenditureDate() const { return dtDate; }

private:
    double dblValue = 0;
    vb::Date dtDate;
};
