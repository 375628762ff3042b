#pragma once

#include <QString>
#include <cstdint>

/**
 * The check of a folder that a failed backup was to be written to. It tells the user itself what
 * is wrong with a folder that cannot be used, so that the caller adds no message of its own.
 */
class FolderAccessChecker {
public:
    // Returns true when folder exists and can be written to (the caller then reports its own
    // failure). Otherwise, when inform is true, shows why with extraMessage appended, and returns false.
    bool CheckFolder(const QString &folder, std::int32_t instanceHandle, bool inform, const QString &extraMessage);
};

// The component's one checker, made on first use and kept while the component is loaded.
FolderAccessChecker &folderAccessChecker();
