#pragma once

#include "platform/basic/Variant.h"

#include <QList>
#include <QtGlobal>
#include <memory>

class clsAssetStatus;

/** The periods of one acquisition in chain order; the last element is the period that ends at disposal. */
using AssetStatusCollection = QList<std::shared_ptr<clsAssetStatus>>;

/**
 * The business and non-business periods of one acquisition and its business qualifying start date.
 * Each acquisition window holds one (its AssetStatuses) and hands it to its clsAcquisition; the asset
 * status dialog replaces the collection, the taper calculation edits the periods in place.
 * initialise raises the database error to the caller and then leaves the periods as they were.
 */
class clsAssetStatuses {
public:
    clsAssetStatuses();
    ~clsAssetStatuses();

    void assets(AssetStatusCollection Value) { colAssets = std::move(Value); }
    AssetStatusCollection &assets() { return colAssets; }
    const AssetStatusCollection &assets() const { return colAssets; }

    // Stores the date only when its day number is above 0 and the last period is a business period.
    void BusinessQualifyingStartDate(vb::Date Value);
    // True when there is a period and the last one is a business period.
    bool BusinessQualifying() const;
    // The stored date while BusinessQualifying holds, else day 0.
    vb::Date BusinessQualifyingStartDate() const;

    // Loads the periods of the acquisition (in chain order) and its business qualifying start date
    // through a connection of its own; all or nothing.
    void initialise(qint32 AcquisitionID);

private:
    AssetStatusCollection colAssets;
    vb::Date dtBusinessQualifyingStart;
};
