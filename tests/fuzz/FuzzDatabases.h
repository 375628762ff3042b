#pragma once

#include <QByteArray>
#include <QString>

// Small database files for the fuzz targets and their seeds, made once per process.
namespace pelmarfuzz {

// The installation password of the fuzz targets' worlds.
inline const QString kPassword = QStringLiteral("fuzz-installation-password");

// A database with the program's tables and one acquisition row, keyed with kPassword (or with password).
QByteArray liveDatabase();
QByteArray databaseWithPassword(const QString &password);
// The same database written without a key.
QByteArray plainDatabase();

} // namespace pelmarfuzz
