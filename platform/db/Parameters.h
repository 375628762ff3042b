#pragma once

#include "platform/basic/Variant.h"

#include <vector>

namespace db {

/**
 * Values for the "?" placeholders of a statement, in order. A text the user typed always travels
 * this way, never joined into SQL text:
 *
 *     db.OpenRecordset("SELECT * FROM tblAcquisition WHERE strSaveTitle = ?", {saveName});
 *
 * A statement with more placeholders than values raises 3061 (too few parameters).
 */
using Parameters = std::vector<vb::Variant>;

} // namespace db
