#pragma once

#include <QString>

namespace archive {

/**
 * What stands in for a drive here: the mount that holds a path, read from the kernel's mount table.
 * Its root is the mount point (with a trailing "/"); its type is numbered as the system's drive
 * types were, so that callers can store and compare them. Removable means the block device says so
 * or hangs off a USB bus; optical and floppy media are told by their device names and file systems.
 */
class DriveInfo {
public:
    enum Type : int {
        Unknown = 0,   // the mount table could not be read
        NoRootDir = 1, // the path does not exist (or, for rootType, is not a mount's root)
        Removable = 2,
        Fixed = 3,
        Network = 4,
        CdRom = 5,
        RamDisk = 6,
    };

    // Returns the mount holding path, or its nearest existing parent; type NoRootDir when nothing exists.
    static DriveInfo of(const QString &path);
    // Returns the drive type of path itself: its mount's type when path is that mount's root, else NoRootDir.
    static int rootType(const QString &path);

    // Points the lookups at other copies of /proc/self/mountinfo and /sys/dev/block, for tests;
    // empty strings restore the system's own.
    static void setSystemFiles(const QString &mountInfo, const QString &sysDevBlock);

    const QString &root() const { return m_root; }
    int type() const { return m_type; }
    // The share a network mount comes from, such as "//server/data"; empty for local mounts.
    const QString &shareName() const { return m_share; }
    bool isFloppy() const { return m_floppy; }

private:
    QString m_root;
    int m_type = NoRootDir;
    QString m_share;
    bool m_floppy = false;
};

} // namespace archive
