// Writes the binary seeds of the archive and database targets: fuzz_make_seeds <corpus folder>.
#include "tests/fuzz/FuzzDatabases.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <zip.h>

namespace {

struct Entry {
    const char *name;
    QByteArray content;
    // When set, content is not file data but the path the link points to.
    bool link = false;
};

// Gives false as soon as opening, adding or closing fails. An existing archive at path is
// replaced, because of ZIP_TRUNCATE.
bool writeZip(const QString &path, const QList<Entry> &entries)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const Entry &e : entries) {
        // The final 0 leaves the buffer with the caller, and libzip reads it only in zip_close.
        // The contents must therefore stay alive and unchanged until then, which entries sees to.
        zip_source_t *source = zip_source_buffer(zip, e.content.constData(), zip_uint64_t(e.content.size()), 0);
        const zip_int64_t index = zip_file_add(zip, e.name, source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            return false;
        // Unix keeps the file mode in the upper 16 bits of the attributes: 0120777 is a symbolic
        // link (0120000) with permissions 0777, giving 0xA1FF0000 after the shift.
        if (e.link)
            zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
    }
    // The archive is written here, so only this result tells whether it reached the disk.
    return zip_close(zip) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    pelmarfuzz::startQt(&argc, &argv);
    // argc still holds the original count, as startQt hands Qt a copy of it.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <corpus folder>\n");
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    const QByteArray live = pelmarfuzz::liveDatabase();
    const QByteArray other = pelmarfuzz::databaseWithPassword(QStringLiteral("another password"));
    const QByteArray plain = pelmarfuzz::plainDatabase();

    const QString archives = corpus + QStringLiteral("/backup_archive/");
    // Needed because libzip does not create missing folders.
    QDir().mkpath(archives);
    // The chain stops at the first failure, and ok carries that on, so later seeds are skipped
    // too.
    bool ok = writeZip(archives + QStringLiteral("backup.zip"), {{"Pelmar.mdb", live}})
              && writeZip(archives + QStringLiteral("climbing.zip"), {{"../Pelmar.mdb", live}})
              && writeZip(archives + QStringLiteral("absolute.zip"), {{"/tmp/Pelmar.mdb", live}})
              && writeZip(archives + QStringLiteral("link.zip"), {{"Pelmar.mdb", "../../outside", true}})
              && writeZip(archives + QStringLiteral("not-a-database.zip"), {{"Pelmar.mdb", "plain text, no database"}})
              && writeZip(archives + QStringLiteral("another-key.zip"), {{"Pelmar.mdb", other}})
              && writeZip(archives + QStringLiteral("in-a-folder.zip"), {{"Database/Pelmar.mdb", live}, {"readme.txt", "x"}})
              && writeZip(archives + QStringLiteral("empty.zip"), {});

    const QString databases = corpus + QStringLiteral("/database_file/");
    QDir().mkpath(databases);
    ok = ok && pelmarfuzz::writeFile(databases + QStringLiteral("live.mdb"), live)
         && pelmarfuzz::writeFile(databases + QStringLiteral("truncated.mdb"), live.left(4096))
         && pelmarfuzz::writeFile(databases + QStringLiteral("plain.mdb"), plain)
         && pelmarfuzz::writeFile(databases + QStringLiteral("another-key.mdb"), other)
         && pelmarfuzz::writeFile(databases + QStringLiteral("empty.mdb"), QByteArray());
    QByteArray damaged = live;
    // XOR with a non-zero value is sure to change the byte, 0x00 becoming 0x5a, while the length
    // stays the same. In 8192 bytes it is byte 4096. The database must not be empty. Writing
    // detaches damaged from live, which keeps its bytes.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5a);
    ok = ok && pelmarfuzz::writeFile(databases + QStringLiteral("damaged.mdb"), damaged);
    return ok ? 0 : 1;
}
