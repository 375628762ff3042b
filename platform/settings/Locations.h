#pragma once

#include <QString>

namespace settings {

/**
 * Where the settings files live: the user's own folder (per-user settings and the current user's
 * registry) and the machine folder (the machine-wide registry), which an ordinary user may read
 * but not write. Tests point both at folders of their own.
 */
class Locations {
public:
    // Returns the user's folder: the user's config folder & "/Quorvex" unless set otherwise.
    static QString userFolder();
    // Returns the machine folder: "/etc/xdg/Quorvex" unless set otherwise.
    static QString machineFolder();

    static void setUserFolder(const QString &folder);
    static void setMachineFolder(const QString &folder);

    // Returns whether the machine folder may be written: it, or the nearest folder above it that
    // exists, is writable, and it has not been made read-only.
    static bool machineFolderWritable();
    // Treats the machine folder as an ordinary user sees it, whatever the file permissions say
    // (a test run by a privileged user needs this to see what a user sees).
    static void setMachineFolderReadOnly(bool readOnly);

    // Drops every override.
    static void reset();
};

} // namespace settings
