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
    const char *what() const noexcept override { return "the program ends"; }
};

// Raises ProgramEnd.
[[noreturn]] void EndProgram();

} // namespace modSetupGlobal
