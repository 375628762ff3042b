#pragma once

#include "updater/tests/PackageFolder.h"
#include "updater/tests/VersionFiles.h"

#include "platform/db/DBEngine.h"
#include "platform/files/PathResolver.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/ModalHook.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>

namespace updatertest {

inline const QString kPassword = QStringLiteral("upd'pw;1");

// Returns the bytes of a program that ends at once and carries the version record given.
inline QByteArray scriptProgram(std::uint32_t major, std::uint32_t minor, std::uint32_t build, std::uint32_t revision)
{
    return QByteArrayLiteral("#!/bin/sh\nexit 0\n") + norrow::encodeVersionRecord(major, minor, build, revision);
}

inline void makeExecutable(const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

/** A row of the package list "Update Details.mdb". */
struct PackageListRow {
    vb::Variant folder;
    QString name;
    vb::Variant registration;
    QString kind;
};

// Writes a package list with its two tables; kinds get their key in order of first use.
inline void writePackageList(const QString &path, const std::vector<PackageListRow> &rows)
{
    QFile::remove(path);
    db::Database list = db::DBEngine::CreateDatabase(path);
    list.Execute(QStringLiteral("CREATE TABLE tblFileType (ftID LONG, ftName TEXT(50))"));
    list.Execute(QStringLiteral("CREATE TABLE tblFile (fFolder TEXT(255), fName TEXT(255), fRegistration YESNO, fftID LONG)"));
    QStringList kinds;
    for (const PackageListRow &row : rows) {
        if (!kinds.contains(row.kind)) {
            kinds << row.kind;
            list.Execute(QStringLiteral("INSERT INTO tblFileType (ftID, ftName) VALUES (?, ?)"),
                         {std::int32_t(kinds.size()), row.kind});
        }
        list.Execute(QStringLiteral("INSERT INTO tblFile (fFolder, fName, fRegistration, fftID) VALUES (?, ?, ?, ?)"),
                     {row.folder, row.name, row.registration, std::int32_t(kinds.indexOf(row.kind) + 1)});
    }
    list.Close();
}

/**
 * An installation for the update checker: a program folder whose program file "Pelmar" is version
 * 1.0.0.1, the main database "Database/Pelmar.mdb" with its password, the installation settings
 * with the update public key, and an update folder "Database/Updates Folder" signed by that key.
 */
class UpdateFixture : public pelmartest::PelmarTest {
protected:
    UpdateFixture() : package(env.programFolder() + QStringLiteral("/Database/Updates Folder"))
    {
        db::DBEngine::CreateDatabase(dbPath(), QStringLiteral(";pwd=") + kPassword).Close();
        settings::InstallationSettings(env.programFolder()).setUpdatePublicKey(package.publicKeyHex());
        installProgram(programPath(QStringLiteral("Pelmar")), 1, 0, 0, 1);
    }

    ~UpdateFixture() override { ui::ModalHook::clear(); }

    QString programFolderArg() const { return env.programFolder() + QLatin1Char('/'); }
    QString dbPath() const { return env.programFolder() + QStringLiteral("/Database/Pelmar.mdb"); }
    QString programPath(const QString &name) const { return env.programFolder() + QLatin1Char('/') + name; }
    QString updatesFolder() const { return package.folder() + QLatin1Char('/'); }

    static void installProgram(const QString &path, std::uint32_t major, std::uint32_t minor, std::uint32_t build,
                               std::uint32_t revision)
    {
        writeFile(path, scriptProgram(major, minor, build, revision));
        makeExecutable(path);
    }

    // Puts a program file of the version into the package and signs the package.
    void offerProgram(std::uint32_t major, std::uint32_t minor, std::uint32_t build, std::uint32_t revision)
    {
        installProgram(package.path(QStringLiteral("Pelmar")), major, minor, build, revision);
        package.sign();
    }

    db::Database openMain() const
    {
        return db::DBEngine::OpenDatabase(dbPath(), false, false, QStringLiteral(";pwd=") + kPassword);
    }

    // Writes tblUpdateSettings with one row per entry of rows (the four fields in order).
    void writeSettings(const std::vector<std::vector<vb::Variant>> &rows) const
    {
        db::Database dbMain = openMain();
        dbMain.Execute(QStringLiteral("CREATE TABLE tblUpdateSettings (UPSExeName TEXT(255), UPSUpdatePath TEXT(255), "
                                      "UPSScriptName TEXT(255), UPSAdvUpdate TEXT(255))"));
        for (const auto &row : rows)
            dbMain.Execute(QStringLiteral("INSERT INTO tblUpdateSettings VALUES (?, ?, ?, ?)"), row);
        dbMain.Close();
    }

    // The settings an installation has after its first check.
    void writeDefaultSettings() const
    {
        writeSettings({{QStringLiteral("Pelmar"), updatesFolder(), QStringLiteral("UpdateScript.xml"),
                        QStringLiteral("UpdateDLLChecker")}});
    }

    // Returns the lines of the update log with their " -dd/mm/yyyy hh:mm:ss" stamps removed; a line
    // without its stamp (other than an empty one) fails the test.
    QStringList logLines() const
    {
        QFile log(files::resolvePath(programPath(QStringLiteral("UpdateLog.txt"))));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
        static const QRegularExpression stamp(QStringLiteral(" -\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
        static const QRegularExpression start(QStringLiteral("^Log start date -\\d\\d/\\d\\d/\\d{4}$"));
        QStringList texts;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            QString line = lines[i];
            if (line.startsWith(QStringLiteral("Log start date -"))) {
                EXPECT_TRUE(start.match(line).hasMatch()) << line.toStdString();
                texts << QStringLiteral("Log start date -");
                continue;
            }
            if (!line.isEmpty()) {
                EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
                line.remove(stamp);
            }
            texts << line;
        }
        return texts;
    }

    PackageFolder package;
};

} // namespace updatertest
