#pragma once

#include <QString>

namespace settings {

/*
 * The per-user settings store: text values addressed by application, section and key, kept in
 * the INI file "<application>.ini" of the user's folder (Locations). Every call reads or writes
 * the file: a read takes the values from the last reading while the file is unchanged, so a
 * value saved anywhere is seen by the next read.
 */

// Returns the stored value, or defaultValue when the key was never written.
QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = QString());

// Stores value; raises vb::RuntimeError 5 when the store cannot be written.
void SaveSetting(const QString &application, const QString &section, const QString &key, const QString &value);

} // namespace settings
