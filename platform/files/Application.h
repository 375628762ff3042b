#pragma once

#include <QString>

namespace files {

/**
 * What the program knows of itself: its folder, file name, title and version.
 * The folder is the running executable's folder unless a test has set another one.
 */
class Application {
public:
    // Returns the program folder without a trailing separator, e.g. "/home/ann/Pelmar".
    static QString path();
    // Makes path() return folder (trailing separators dropped); an empty folder restores the default.
    static void setPath(const QString &folder);

    // Returns the running program file's name without extension ("Pelmar" for the shipped program).
    static QString exeName();
    static void setExeName(const QString &name);

    // Returns the program's title, "Pelmar" unless set otherwise.
    static QString title();
    static void setTitle(const QString &title);

    // Returns the program's help file, opened by the help commands; empty until set.
    static QString helpFile();
    static void setHelpFile(const QString &path);

    static int major();
    static int minor();
    static int revision();
    // Makes major(), minor() and revision() return another version, as a later program would.
    static void setVersion(int major, int minor, int revision);

    // Drops every override, as at the start of a run.
    static void reset();
};

} // namespace files
