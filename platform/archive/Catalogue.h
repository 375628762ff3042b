#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace archive {

/**
 * The catalogue of one job's backups, kept in the work folder as "<job>.CAT". A backup adds its
 * archive; a restore takes the latest one that holds a selected file. Entries whose archive has gone
 * are dropped when the catalogue is next written, so a restore can still ask for a missing disk.
 */
class Catalogue {
public:
    struct Backup {
        QString archivePath;
        QDateTime taken;
        QStringList files;
    };

    Catalogue(QString workFolder, QString jobName);

    static QString fileName(const QString &jobName);
    QString path() const;

    // Reads the catalogue; false when it is missing or unreadable.
    bool load();
    // Writes the catalogue beside itself and swaps it in; false on failure.
    bool save() const;

    void add(const Backup &backup);
    void dropMissingArchives();
    void clear() { m_backups.clear(); }

    // The latest backup for which accepts(file name) holds for one of its files, or nullptr.
    template <class Accept> const Backup *latest(Accept accepts) const;
    const QList<Backup> &backups() const { return m_backups; }

private:
    QString m_workFolder;
    QString m_jobName;
    QList<Backup> m_backups;
};

template <class Accept> const Catalogue::Backup *Catalogue::latest(Accept accepts) const
{
    const Backup *best = nullptr;
    for (const Backup &b : m_backups) {
        bool holds = false;
        for (const QString &f : b.files)
            holds = holds || accepts(f);
        if (holds && (!best || b.taken >= best->taken))
            best = &b;
    }
    return best;
}

} // namespace archive
