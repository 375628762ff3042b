#pragma once

#include <functional>

namespace db {

/**
 * A test hook on every statement that changes a file (INSERT, UPDATE, DELETE, schema changes;
 * BEGIN, COMMIT and reads do not count): it sees the running number of the write, 1 for the
 * first after it was installed, and may raise to make that statement fail as a failing disk would.
 * Whatever it raises reaches the caller of the statement. Installed for a scope:
 *
 *     db::WriteFaults::Scope fault(db::WriteFaults::FailAt(3));   // the third write fails
 *     ...
 *     db::WriteFaults::Scope count(db::WriteFaults::CountOnly());
 *     run();
 *     int writes = db::WriteFaults::Seen();                       // how many a run makes
 *
 * Without a hook the layer does nothing more than count nothing.
 */
class WriteFaults {
public:
    using Hook = std::function<void(int writeNumber)>;

    // Fails the nth write with 3000 and lets every other through.
    static Hook FailAt(int n);
    // Lets every write through; Seen() tells how many there were.
    static Hook CountOnly();
    // Writes seen since the current hook was installed.
    static int Seen();

    class Scope {
    public:
        explicit Scope(Hook hook);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        Hook m_previous;
        int m_previousSeen;
    };

    // Called by the layer before it runs a write statement.
    static void BeforeWrite();
};

} // namespace db
