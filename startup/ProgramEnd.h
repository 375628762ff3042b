#pragma once

#include <exception>

namespace modSetupGlobal {

/**
 * Ends the run at once, as the language's End statement does: raised where start-up must stop
 * the program (a refused database, an update under way, a failed folder check, an offered
 * installer) and caught by Main, which releases what the run holds and returns. It is no
 * vb::RuntimeError, so no error box catches it on the way.
 *
 * A caller inside the event loop (a window's handler) must catch it at the handler and quit the
 * application, since it may not travel through Qt's event dispatch.
 */
class ProgramEnd : public std::exception {
public:
    explicit ProgramEnd(int status = 0) : m_status(status) {}
    const char *what() const noexcept override { return "the program ends"; }
    // The program's exit status: not 0 when it ends because it cannot work.
    int status() const { return m_status; }

private:
    int m_status;
};

// Raises ProgramEnd with the exit status.
[[noreturn]] void EndProgram(int status = 0);

} // namespace modSetupGlobal
