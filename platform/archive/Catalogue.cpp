/*
 * Holds a job's list of backups in memory and keeps it on disk as one JSON file. Loading replaces
 * the list, adding and dropping entries change it in memory alone, and saving writes the whole
 * list out. A change is therefore lost unless save follows it, and a save without an earlier load
 * overwrites the entries already on disk.
 */
#include "platform/archive/Catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace archive {

Catalogue::Catalogue(QString workFolder, QString jobName)
    : m_workFolder(std::move(workFolder)), m_jobName(std::move(jobName))
{
}

QString Catalogue::fileName(const QString &jobName)
{
    return jobName + QStringLiteral(".CAT");
}

QString Catalogue::path() const
{
    return QDir(m_workFolder).filePath(fileName(m_jobName));
}

bool Catalogue::load()
{
    // Cleared before the file is opened, so a failed load leaves an empty list and not the entries
    // of an earlier one.
    m_backups.clear();
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    for (const QJsonValue &v : doc.object().value(QLatin1String("backups")).toArray()) {
        const QJsonObject o = v.toObject();
        Backup b;
        b.archivePath = o.value(QLatin1String("archive")).toString();
        b.taken = QDateTime::fromString(o.value(QLatin1String("taken")).toString(), Qt::ISODate);
        for (const QJsonValue &f : o.value(QLatin1String("files")).toArray())
            b.files.append(f.toString());
        if (!b.archivePath.isEmpty())
            m_backups.append(b);
    }
    return true;
}

bool Catalogue::save() const
{
    QJsonArray backups;
    for (const Backup &b : m_backups) {
        QJsonObject o;
        o.insert(QLatin1String("archive"), b.archivePath);
        // This form has whole seconds, so two quick backups can read back with equal times; latest
        // then prefers the one further down the list.
        o.insert(QLatin1String("taken"), b.taken.toString(Qt::ISODate));
        o.insert(QLatin1String("files"), QJsonArray::fromStringList(b.files));
        backups.append(o);
    }
    QJsonObject root;
    root.insert(QLatin1String("job"), m_jobName);
    root.insert(QLatin1String("backups"), backups);
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no test here: after a failed write commit returns false and the old
    // catalogue stays.
    file.write(QJsonDocument(root).toJson());
    return file.commit();
}

void Catalogue::add(const Backup &backup)
{
    // Removing the same path first leaves one entry for the archive and moves it to the end.
    m_backups.removeIf([&](const Backup &b) { return b.archivePath == backup.archivePath; });
    m_backups.append(backup);
}

void Catalogue::dropMissingArchives()
{
    m_backups.removeIf([](const Backup &b) { return !QFileInfo::exists(b.archivePath); });
}

} // namespace archive
