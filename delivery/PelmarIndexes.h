#pragma once

#include <QString>

/**
 * The indexes of the main database: the child tables are read by their acquisition's ID, the
 * acquisitions by save name, the clients by reference. The save-name index also holds what the open
 * dialog's list shows, so the list is read from it, not from the rows. The delivered file carries
 * them, and the upgrade chain adds them to a file made before them.
 */
namespace PelmarIndexes {

struct IndexDef {
    const char *name;
    const char *table;
    const char *fields; // as the column list of CREATE INDEX
};

inline constexpr IndexDef kIndexes[] = {
    {"idxAcquisitionList", "tblAcquisition", "strSaveTitle, lngClientID, DtModified, DtCreated"},
    {"idxClaimsAcquisition", "tblClaims", "acqID"},
    {"idxAssetStatusAcquisition", "tblAssetStatus", "AcqID"},
    {"idxEnhancementAcquisition", "tblEnhancement", "AcqID"},
    {"idxClientReference", "tblClient", "strRef"},
};

inline QString createStatement(const IndexDef &index)
{
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(QLatin1String(index.name), QLatin1String(index.table), QLatin1String(index.fields));
}

} // namespace PelmarIndexes
