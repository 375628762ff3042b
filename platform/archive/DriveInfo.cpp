/*
 * Finds the mount that holds a path and sorts it into a drive type. The path is first resolved to
 * its nearest existing ancestor, then compared with the mount points read from the mount table,
 * and the longest match is judged by its file system, source name and block device. rootType
 * builds on the same lookup and adds the test that the path is the mount point itself. The table
 * is read again on each lookup, so a disk mounted in between is seen.
 */
#include "platform/archive/DriveInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace archive {

namespace {

QString g_mountInfo;
QString g_sysDevBlock;

QString mountInfoFile()
{
    return g_mountInfo.isEmpty() ? QStringLiteral("/proc/self/mountinfo") : g_mountInfo;
}

QString sysDevBlock()
{
    return g_sysDevBlock.isEmpty() ? QStringLiteral("/sys/dev/block") : g_sysDevBlock;
}

// The mount table escapes blanks, tabs, newlines and backslashes as octal.
QString unescape(const QString &field)
{
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // A backslash counts as an escape when three characters follow and read as octal:
        // "my\040disk" gives code 32 and becomes "my disk". Otherwise it is copied as it stands.
        if (field[i] == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

struct Mount {
    QString device;     // major:minor
    QString point;
    QString fsType;
    QString source;
};

bool readMounts(QList<Mount> &mounts)
{
    QFile file(mountInfoFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        // The number of optional fields before the lone "-" varies, so the type and source are
        // found relative to it. In "36 35 8:1 / /mnt/a rw shared:1 - ext4 /dev/sda1 rw" the dash
        // is field 7, the type field 8 and the source field 9.
        const qsizetype dash = f.indexOf(QStringLiteral("-"));
        if (f.size() < 5 || dash < 0 || dash + 2 >= f.size())
            continue;
        mounts.append({f[2], unescape(f[4]), f[dash + 1], unescape(f[dash + 2])});
    }
    return true;
}

bool isUnder(const QString &path, const QString &point)
{
    // The root needs its own case, because adding a slash to it would give "//", which no resolved
    // path starts with.
    if (point == QLatin1String("/"))
        return true;
    // The added slash keeps "/mnt/ab" from counting as under "/mnt/a".
    return path == point || path.startsWith(point + QLatin1Char('/'));
}

// The block device of a partition carries the removable flag; a USB bus in its path counts too.
bool isRemovableDevice(const QString &device)
{
    const QFileInfo link(sysDevBlock() + QLatin1Char('/') + device);
    // Resolving the link gives the device's full place in the device tree, which the bus test
    // below searches; it is empty when the device has no entry there.
    QString dir = link.canonicalFilePath();
    if (dir.isEmpty())
        return false;
    // A partition's folder lies inside that of its disk, and the flag belongs to the disk, so
    // ".../sdb/sdb1" is looked up as ".../sdb".
    if (QFileInfo::exists(dir + QStringLiteral("/partition")))
        dir = QFileInfo(dir).absolutePath();
    QFile flag(dir + QStringLiteral("/removable"));
    if (flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1")
        return true;
    return dir.contains(QStringLiteral("/usb"));
}

int typeOf(const Mount &m, bool &floppy)
{
    static const QStringList network = {
        QStringLiteral("nfs"), QStringLiteral("nfs4"), QStringLiteral("cifs"), QStringLiteral("smb3"),
        QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs"), QStringLiteral("9p"), QStringLiteral("afs"),
        QStringLiteral("ceph"), QStringLiteral("glusterfs"), QStringLiteral("fuse.glusterfs"),
        QStringLiteral("davfs"), QStringLiteral("fuse.rclone")};
    // Set before the first return, so the flag does not depend on the type: a floppy source with a
    // udf file system gives CdRom and still counts as a floppy.
    floppy = m.source.startsWith(QLatin1String("/dev/fd"));
    if (network.contains(m.fsType))
        return DriveInfo::Network;
    if (m.fsType == QLatin1String("iso9660") || m.fsType == QLatin1String("udf")
        || m.source.startsWith(QLatin1String("/dev/sr")))
        return DriveInfo::CdRom;
    if (m.fsType == QLatin1String("tmpfs") || m.fsType == QLatin1String("ramfs"))
        return DriveInfo::RamDisk;
    if (floppy || isRemovableDevice(m.device))
        return DriveInfo::Removable;
    return DriveInfo::Fixed;
}

// The nearest existing folder of path with its links resolved, or "" when nothing of it exists.
QString existingCanonical(QString path)
{
    path = QDir::cleanPath(QDir(path).absolutePath());
    while (!path.isEmpty()) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        const QString parent = QFileInfo(path).absolutePath();
        // The parent of "/" is "/" itself, which ends the climb.
        if (parent == path)
            break;
        path = parent;
    }
    return QString();
}

} // namespace

void DriveInfo::setSystemFiles(const QString &mountInfo, const QString &sysDevBlock)
{
    g_mountInfo = mountInfo;
    g_sysDevBlock = sysDevBlock;
}

DriveInfo DriveInfo::of(const QString &path)
{
    DriveInfo info;
    const QString canonical = path.isEmpty() ? QString() : existingCanonical(path);
    // The default type, NoRootDir, stands for an empty path or one of which nothing exists.
    if (canonical.isEmpty())
        return info;
    QList<Mount> mounts;
    if (!readMounts(mounts)) {
        info.m_type = Unknown;
        return info;
    }
    // The last of the longest matching mount points is the one in force.
    const Mount *best = nullptr;
    for (const Mount &m : mounts) {
        if (isUnder(canonical, m.point) && (!best || m.point.size() >= best->point.size()))
            best = &m;
    }
    if (!best) {
        info.m_type = Unknown;
        return info;
    }
    info.m_root = best->point.endsWith(QLatin1Char('/')) ? best->point : best->point + QLatin1Char('/');
    info.m_type = typeOf(*best, info.m_floppy);
    if (info.m_type == Network)
        info.m_share = best->source;
    return info;
}

int DriveInfo::rootType(const QString &path)
{
    const DriveInfo info = of(path);
    if (info.m_type == Unknown || info.m_type == NoRootDir)
        return info.m_type;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The root carries a trailing slash and a canonical path does not, so it is cut off before
    // comparing, except for "/" itself. "/mnt/a" then equals its mount's root, while "/mnt/a/docs"
    // does not. A path that does not exist has an empty canonical form and gives NoRootDir too.
    const QString root = info.m_root.size() > 1 ? info.m_root.chopped(1) : info.m_root;
    return canonical == root ? info.m_type : NoRootDir;
}

} // namespace archive
