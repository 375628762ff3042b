#pragma once

#include "platform/basic/Variant.h"

#include <QtGlobal>

/**
 * One business or non-business period of an asset: its first and last day and its place in the chain.
 * Plain storage; the taper calculation moves the last period's DateMax to the disposal date in use.
 */
class clsAssetStatus {
public:
    void Business(bool Value) { blnBusiness = Value; }
    bool Business() const { return blnBusiness; }
    void DateMax(vb::Date Value) { dtDateMax = Value; }
    vb::Date DateMax() const { return dtDateMax; }
    void DateMin(vb::Date Value) { dtDateMin = Value; }
    vb::Date DateMin() const { return dtDateMin; }
    void ChainNumber(qint16 Value) { intChainNumber = Value; }
    qint16 ChainNumber() const { return intChainNumber; }

private:
    qint16 intChainNumber = 0;
    vb::Date dtDateMin;
    vb::Date dtDateMax;
    bool blnBusiness = false;
};
