#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace vb {
class RuntimeError;
}

/**
 * Looks for an update installer of a newer revision in the "Updates" folder beside the database
 * ("UpdatePelmar07" brings revision 7) and offers to run it. Only an installer whose detached
 * signature beside it ("UpdatePelmar07.sig") verifies against the installation's update public
 * key for its name and bytes is offered, and what runs is a copy of the bytes checked, in a folder
 * of the user's own; one that does not is passed over with a line in the update log. An offer ends
 * the program whatever the answer, so that the installer can replace it. An error is reported in
 * a box and ends the program too.
 *
 *   bool upgrade = false;
 *   VersionUpgrade().UpgradeRequired(productName, revision, databaseFolder, upgrade);
 */
class VersionUpgrade {
public:
    // Offers the first installer in databaseFolder & "Updates/" (databaseFolder ends in "/") that
    // brings a revision above the installed one. Returns with upgrade false when none is offered.
    void UpgradeRequired(const QString &productName, qint16 installedRevision, const QString &databaseFolder,
                         bool &upgrade);

private:
    [[noreturn]] void ReportError(const QString &moduleName, const QString &procName, const vb::RuntimeError &error);
    QString ProductShortName(const QString &productName) const;
    void WriteUpdateLog(const QString &text) const;
    // The whole file (53 when it cannot be read).
    static QByteArray ReadWhole(const QString &path);
    // The contents of the installer's signature file; nothing when there is none.
    static std::optional<QByteArray> ReadSignature(const QString &installerPath);
    // Writes the checked bytes into a new folder only the user may enter; returns the copy's path.
    static QString PrivateCopy(const QString &name, const QByteArray &contents, bool executable);
};
