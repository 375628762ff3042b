#pragma once

#include "platform/basic/Variant.h"

/** One candidate of the disposal-date search: a disposal date and the chargeable gain it gives. */
class clsOptimise {
public:
    vb::Date dtDate;
    double dblValue = 0;
};
