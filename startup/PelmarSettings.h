#pragma once

#include <QString>

// The program's own per-user settings (application "Quorvex", section "Pelmar") and the
// locations that start-up derives from the program folder.
namespace PelmarSettings {

// Returns the stored value of key, or defaultValue when it was never written.
QString Get(const QString &key, const QString &defaultValue = QString());
// Stores value under key; raises vb::RuntimeError 5 when the store cannot be written.
void Save(const QString &key, const QString &value);

// Returns whether the developer switch "Who" is "Test".
bool WhoIsTest();

// Returns the database's default location: program folder & "/Database/Pelmar.mdb".
QString DefaultDatabasePath();

} // namespace PelmarSettings
