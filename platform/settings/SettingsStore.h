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

/**
 * While one lives on a thread, reads look at each settings file once: a recompute that reads one
 * setting at many of its steps sees the file as it was at its first read, and a change made
 * meanwhile by another program is seen by the next one. A value saved by this program is seen
 * at once, as ever.
 *
 *     const settings::OneLookPerFile once;
 *     ...   // any number of GetSetting calls
 */
class OneLookPerFile {
public:
    OneLookPerFile();
    ~OneLookPerFile();
    OneLookPerFile(const OneLookPerFile &) = delete;
    OneLookPerFile &operator=(const OneLookPerFile &) = delete;
};

} // namespace settings
