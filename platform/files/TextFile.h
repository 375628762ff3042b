#pragma once

#include <QString>

#include <memory>

class QFile;

namespace files {

/**
 * A text file open for writing, such as a log, readable by its owner only: opened for appending or created, written line by
 * line in UTF-8, closed when it goes (or by close()). Failures raise vb::RuntimeError (53 no such
 * file, 58 exists, 70 permission denied, 76 no such folder, 57 a write that failed).
 */
class TextFile {
public:
    // Opens an existing file to add to its end (53 when it does not exist).
    static TextFile openForAppending(const QString &path);
    // Creates a file, replacing an existing one only when overwrite is true (else 58).
    static TextFile create(const QString &path, bool overwrite = true);

    TextFile(TextFile &&) noexcept;
    TextFile &operator=(TextFile &&) noexcept;
    ~TextFile();

    // Writes text followed by a line break.
    void writeLine(const QString &text = QString());
    void write(const QString &text);
    void close();

private:
    explicit TextFile(std::unique_ptr<QFile> file);

    std::unique_ptr<QFile> m_file;
};

} // namespace files
