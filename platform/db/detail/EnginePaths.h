#pragma once

#include <QString>

namespace db::detail {

/** Paths and connect strings as the engine takes them. */
class EnginePaths {
public:
    // Resolves the path of an existing file (letter case ignored where the exact spelling is
    // missing); raises 52 when its folder cannot be reached, 3024 when the file is missing.
    static QString forOpen(const QString &path);
    // Resolves the path of a file to be made; raises 52 when its folder cannot be reached,
    // 3204 when the file exists.
    static QString forCreate(const QString &path);
    // Returns the password of a connect string: everything after "pwd=" (any letter case) at
    // the start of one of its ";"-separated parts, to the end, so a password may hold ";".
    static QString password(const QString &connect);
};

} // namespace db::detail
