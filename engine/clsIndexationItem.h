#pragma once

#include <QtGlobal>

/** One line of the indexation workings: an amount indexed from one date with its factor. */
class clsIndexationItem {
public:
    // The amount indexed, as a whole number.
    qint32 lngStartingValue = 0;
    // Day number of the line's date: the start date for the cost, the item's date for an enhancement.
    qint32 dtAcquisitionDate = 0;
    // The indexation factor (not an index value).
    float sngRPI = 0;
    bool blnEnhancement = false;

    // The allowance of the line: factor times amount as a whole number, or 0 when not above 0.
    qint32 EndValue() const;
};
