#pragma once

#include <QString>

namespace archive {

/**
 * The names of the whole copies of a database that a restore or a repair writes on the way, and
 * their removal. A copy is written beside its final name and renamed over it; a run cut off in
 * between leaves the copy, which the next backup, restore, repair or start removes.
 *
 *     <folder>/.Pelmar.mdb.new-1a2b3c4d          a repaired or restored file on its way in
 *     <folder>/Temp/Pelmar.mdb.restore-5e6f7a8b   an entry coming out of an archive
 *     <folder>/Temp/Pelmar.mdb                    the entry taken out, not yet put in place
 */
// The folder that entries of a restore of the database at databasePath come out into.
QString stagingFolderOf(const QString &databasePath);
// A new name beside target for a copy on its way to becoming target.
QString replacementBeside(const QString &target);
// A new name beside target for an entry coming out of an archive.
QString extractionBeside(const QString &target);
// Removes the copies above for the database at databasePath; returns how many it removed.
int removeLeftoverCopies(const QString &databasePath);

} // namespace archive
