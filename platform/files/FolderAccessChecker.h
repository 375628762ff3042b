#pragma once

#include <QString>

namespace files {

/**
 * Checks that the program may use a folder: the folder exists, its entries can be listed and,
 * when asked, a file can be made in it and removed again. When it may not, the checker tells the
 * user what is wrong in a message box and the check yields false; the caller adds nothing.
 *
 *   if (!files::FolderAccessChecker().CheckFolder(programFolder, true, QString()))
 *       ...; // the user has been told; give up
 *
 * Debug mode is one switch for every checker of the run: set on any instance, it makes each
 * later check also report what it found (the folder as found on disk and each test's outcome),
 * to see where a folder really is and why it is refused.
 */
class FolderAccessChecker {
public:
    bool DebugMode() const;
    void setDebugMode(bool on);

    // Returns whether the program may use folder: it exists and can be read, and can be written
    // when needsWrite. Otherwise tells the user, adding message on a line of its own when it is
    // not empty, and returns false. The folder's name is matched without regard to letter case.
    bool CheckFolder(const QString &folder, bool needsWrite, const QString &message);
};

} // namespace files
