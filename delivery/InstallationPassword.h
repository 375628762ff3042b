#pragma once

#include <QString>

/**
 * The database password of an installation: a random text made once per installation and kept
 * in its installation settings (settings::InstallationSettings, readable by the owner only).
 * Never shown or logged.
 *
 *     const QString password = InstallationPassword::readOrCreate(programDir);
 */
namespace InstallationPassword {

// Returns the stored password, or an empty text when none is stored.
QString read(const QString &programDir);

// Returns the stored password; when none is stored, makes a random one, stores it and returns it.
// Throws std::runtime_error when the installation settings cannot be written.
QString readOrCreate(const QString &programDir);

} // namespace InstallationPassword
