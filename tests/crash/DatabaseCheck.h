#pragma once

#include <QMap>
#include <QString>

/*
 * What a database file is worth after a crash, read the way the next start of the program reads it:
 * whether it opens with the installation's password, passes SQLite's integrity check, holds child
 * rows of no acquisition, and what each acquisition holds with its child rows.
 */
namespace pelmartest::crash {

struct DatabaseState {
    bool opens = false;     // through the program's database layer, with the password
    QString integrity;      // the integrity check's answer, "ok" when sound
    int orphans = 0;        // claims, enhancement and asset status rows whose acquisition is gone
    // Each acquisition's save title with its fields and child rows, but not the times it was saved.
    QMap<QString, QString> acquisitions;
    QString failure;        // why it could not be read

    bool sound() const { return opens && integrity == QLatin1String("ok") && orphans == 0 && failure.isEmpty(); }
};

DatabaseState readDatabase(const QString &path, const QString &password);

} // namespace pelmartest::crash
