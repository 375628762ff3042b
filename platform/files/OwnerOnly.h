#pragma once

#include <QFileDevice>
#include <QString>

namespace files {

// Read and write for the file's owner only: for files that hold client data or traces of it.
inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes the file owner-only, creating it empty when it does not exist, so that what is written to it
// next is never readable by others. False when it can neither be created nor changed.
bool makeOwnerOnly(const QString &path);

} // namespace files
