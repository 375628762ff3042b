#pragma once

#include "platform/settings/RegistryValue.h"

#include <QString>

// The registry procedures of the program: one text value written, one value read as text.
namespace RegKeys {

using settings::HKEY;
using settings::HKEY_CURRENT_USER;
using settings::HKEY_LOCAL_MACHINE;

// Creates or opens the key under root and writes value as REG_SZ under valueName. An empty
// value is written, and left in the caller's variable, as one blank " ". Returns false when the
// key cannot be created (HKEY_LOCAL_MACHINE for an ordinary user) or the write failed.
bool SetRegistryString(HKEY root, const QString &keyPath, const QString &valueName, QString &value);

// Returns a value as text: REG_SZ and REG_EXPAND_SZ as stored (nothing expanded), REG_DWORD as
// "&h" and upper-case hex digits ("&h1A" for 26), any other type as "". Also "" when the key
// cannot be opened with all access, or the value is missing or longer than 1024 bytes.
QString GetRegistryValue(HKEY root, const QString &keyPath, const QString &valueName);

} // namespace RegKeys
