#pragma once

#include <QString>

namespace files {

/**
 * Returns the path of the existing file or folder that path names when letter case is ignored,
 * as Windows names files. An exact spelling that exists wins; otherwise each part is matched
 * against the folder's entries without regard to case (the first in name order when several
 * match). The parts after the first one that matches nothing are kept as given, so a new file
 * in an existing folder gets the folder's real spelling: "/p/database/New.mdb" gives
 * "/p/Database/New.mdb" when only "/p/Database" exists.
 */
QString resolvePath(const QString &path);

} // namespace files
