// Files that hold client data or traces of it are readable by their owner only, also when an
// earlier version left them open to others.
#include "platform/files/TextFile.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/RegistryKey.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Qt reports the rights of the current user beside those of the owner. The test owns its files, so
// both pairs are set, and the comparison for equality needs both.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                                | QFileDevice::WriteUser;
constexpr QFileDevice::Permissions kOpenToAll = kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// One way the program writes a protected file. The members are plain function pointers, so the
// lambdas in the table capture nothing and get the environment as an argument.
struct Writer {
    const char *name;
    // The file written, below the test's root.
    QString (*file)(const pelmartest::TestEnvironment &env);
    // Runs twice in the second test, so it must work both with and without an existing file.
    void (*write)(const pelmartest::TestEnvironment &env);
};

void PrintTo(const Writer &w, std::ostream *os) { *os << w.name; }

const Writer kWriters[] = {
    {"PerUserSettings", [](const auto &env) { return env.userFolder() + "/Quorvex.ini"; },
     [](const auto &) { settings::SaveSetting("Quorvex", "Pelmar", "Database Path", "/home/ann/Pelmar.mdb"); }},
    {"RecentFileList", [](const auto &env) { return env.userFolder() + "/registry.ini"; },
     [](const auto &) {
         auto key = settings::RegistryKey::create(settings::HKEY_CURRENT_USER, "Software\\Quorvex\\Pelmar\\Recent");
         // A failed assertion here leaves only the lambda; the test goes on to its permission
         // check.
         ASSERT_TRUE(key && key->setValue("1", settings::RegistryValue::fromText("Acme shares")));
     }},
    {"UpdateLog", [](const auto &env) { return env.programFolder() + "/UpdateLog.txt"; },
     [](const auto &env) {
         const QString log = env.programFolder() + "/UpdateLog.txt";
         // The first write creates the log and the second appends to it, so the second test covers
         // opening an existing file for appending.
         files::TextFile file = QFile::exists(log) ? files::TextFile::openForAppending(log) : files::TextFile::create(log);
         file.writeLine("Update refused - Acme shares");
     }},
    {"InstallationSettings", [](const auto &env) { return env.programFolder() + "/Pelmar.ini"; },
     [](const auto &env) { ASSERT_TRUE(settings::InstallationSettings(env.programFolder()).setDatabasePassword("pw")); }},
};

class OwnerOnlyFilesTest : public pelmartest::PelmarTest, public ::testing::WithParamInterface<Writer> {};

} // namespace

TEST_P(OwnerOnlyFilesTest, ANewFileIsOwnerOnly)
{
    // Two of the writers put their file straight into the program folder, which must exist by
    // then.
    QDir().mkpath(env.programFolder());
    GetParam().write(env);
    EXPECT_EQ(QFile::permissions(GetParam().file(env)), kOwnerOnly);
}

TEST_P(OwnerOnlyFilesTest, AFileOpenToOthersIsMadeOwnerOnlyWhenWritten)
{
    QDir().mkpath(env.programFolder());
    GetParam().write(env);
    // The first write already leaves the file owner-only. If opening it up failed unnoticed, the
    // last check would pass without the second write having tightened anything, hence the
    // assertion.
    ASSERT_TRUE(QFile::setPermissions(GetParam().file(env), kOpenToAll));
    GetParam().write(env);
    EXPECT_EQ(QFile::permissions(GetParam().file(env)), kOwnerOnly);
}

// Runs both tests for each writer, with its name as the suffix of the test name; gtest requires
// these names to be unique.
INSTANTIATE_TEST_SUITE_P(Writers, OwnerOnlyFilesTest, ::testing::ValuesIn(kWriters),
                         [](const auto &info) { return std::string(info.param.name); });
