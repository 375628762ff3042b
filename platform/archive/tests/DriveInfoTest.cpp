/*
 * Checks how DriveInfo classifies paths by pointing it at a made-up mount table and device tree
 * instead of the system's own. SetUp creates the folders, the device files and the table, then
 * installs their paths; TearDown puts the defaults back, since that setting outlives the test
 * object. The tests then ask for the mount that holds a path, or for the type of a mount point
 * itself.
 */
#include "platform/archive/DriveInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using archive::DriveInfo;

namespace {

/** A made-up mount table and block-device tree whose mount points are folders of a temporary dir. */
class DriveInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = tmp.path();
        for (const char *d : {"fixed", "fixed/stick", "fixed/stick/Backups", "fixed/net", "fixed/cd", "fixed/ram",
                              "fixed/floppy", "sys/devices/pci/usb1/sdz/sdz1", "sys/devices/pci/ata1/sda/sda1",
                              "sys/dev/block"})
            QDir().mkpath(root + "/" + d);
        // The removable flag belongs to the whole disk sdz, while the device link below leads to
        // its partition sdz1. The partition has no such flag of its own, so a lookup has to go one
        // level up.
        write("sys/devices/pci/usb1/sdz/removable", "1\n");
        write("sys/devices/pci/usb1/sdz/sdz1/partition", "1\n");
        write("sys/devices/pci/ata1/sda/removable", "0\n");
        write("sys/devices/pci/ata1/sda/sda1/partition", "1\n");
        // The links are named by device number, matching the third field of the mount lines: 8:17
        // is the stick, 8:1 the fixed disk. The other mounts have no link here and must be
        // recognised from their table line alone.
        QFile::link(root + "/sys/devices/pci/usb1/sdz/sdz1", root + "/sys/dev/block/8:17");
        QFile::link(root + "/sys/devices/pci/ata1/sda/sda1", root + "/sys/dev/block/8:1");
        const QString r = QDir(root).canonicalPath();
        // The mounts are nested: stick lies in fixed, which lies in "/". A path below stick
        // matches all three, and only the innermost one is right.
        write("mountinfo",
              "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
              "30 22 8:1 / " + r.toUtf8() + "/fixed rw - ext4 /dev/sda1 rw\n"
              "31 30 8:17 / " + r.toUtf8() + "/fixed/stick rw - vfat /dev/sdz1 rw\n"
              "32 30 0:50 / " + r.toUtf8() + "/fixed/net rw - cifs //server/data rw\n"
              "33 30 11:0 / " + r.toUtf8() + "/fixed/cd ro - iso9660 /dev/sr0 ro\n"
              "34 30 0:60 / " + r.toUtf8() + "/fixed/ram rw - tmpfs tmpfs rw\n"
              "35 30 2:0 / " + r.toUtf8() + "/fixed/floppy rw - vfat /dev/fd0 rw\n");
        DriveInfo::setSystemFiles(root + "/mountinfo", root + "/sys/dev/block");
        base = r + "/fixed";
    }
    void TearDown() override { DriveInfo::setSystemFiles({}, {}); }

    void write(const QString &rel, const QByteArray &text)
    {
        QFile f(root + "/" + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QTemporaryDir tmp;
    QString root;
    QString base;
};

} // namespace

TEST_F(DriveInfoTest, ClassifiesTheMountHoldingAPath)
{
    struct Case { QString path; int type; QString root; };
    const std::vector<Case> cases = {
        {base + "/stick/Backups", DriveInfo::Removable, base + "/stick/"},
        {base + "/stick/NotYet/Made", DriveInfo::Removable, base + "/stick/"},
        {base, DriveInfo::Fixed, base + "/"},
        {base + "/net", DriveInfo::Network, base + "/net/"},
        {base + "/cd", DriveInfo::CdRom, base + "/cd/"},
        {base + "/ram", DriveInfo::RamDisk, base + "/ram/"},
        {base + "/floppy", DriveInfo::Removable, base + "/floppy/"},
    };
    for (const Case &c : cases) {
        const DriveInfo info = DriveInfo::of(c.path);
        EXPECT_EQ(info.type(), c.type) << c.path.toStdString();
        EXPECT_EQ(info.root(), c.root) << c.path.toStdString();
    }
    EXPECT_EQ(DriveInfo::of(base + "/net/x").shareName(), "//server/data");
    // Stick and floppy are both removable vfat mounts, so only the device (8:17 on sdz1, 2:0 on
    // fd0) tells them apart.
    EXPECT_TRUE(DriveInfo::of(base + "/floppy").isFloppy());
    EXPECT_FALSE(DriveInfo::of(base + "/stick").isFloppy());
}

// Unlike of(), rootType does not climb to the enclosing mount: with or without a trailing slash
// the path must be the mount point, and a folder below it gives NoRootDir.
TEST_F(DriveInfoTest, RootTypeKnowsOnlyTheMountPointItself)
{
    EXPECT_EQ(DriveInfo::rootType(base + "/stick"), DriveInfo::Removable);
    EXPECT_EQ(DriveInfo::rootType(base + "/stick/"), DriveInfo::Removable);
    EXPECT_EQ(DriveInfo::rootType(base + "/stick/Backups"), DriveInfo::NoRootDir);
    EXPECT_EQ(DriveInfo::rootType(base + "/nowhere"), DriveInfo::NoRootDir);
}

TEST_F(DriveInfoTest, UnreadableMountTableGivesUnknown)
{
    DriveInfo::setSystemFiles(root + "/missing", root + "/sys/dev/block");
    EXPECT_EQ(DriveInfo::of(base).type(), DriveInfo::Unknown);
}
