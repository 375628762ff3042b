/*
 * Keeps one hook and one write counter for the whole process; a Scope swaps them in and puts the
 * earlier pair back.
 */
#include "platform/db/WriteFaults.h"

#include "platform/db/DbError.h"

#include <utility>

namespace db {

namespace {

WriteFaults::Hook &currentHook()
{
    static WriteFaults::Hook hook;
    return hook;
}

int &seen()
{
    static int count = 0;
    return count;
}

} // namespace

WriteFaults::Hook WriteFaults::FailAt(int n)
{
    // FailAt(3) passes writes 1 and 2, raises on 3, and passes 4 onwards.
    return [n](int writeNumber) {
        if (writeNumber == n)
            DbError::raise(ErrEngine, QStringLiteral("write %1 failed").arg(n));
    };
}

WriteFaults::Hook WriteFaults::CountOnly()
{
    return [](int) {};
}

int WriteFaults::Seen()
{
    return seen();
}

WriteFaults::Scope::Scope(Hook hook) : m_previous(std::exchange(currentHook(), std::move(hook))), m_previousSeen(seen())
{
    seen() = 0;
}

WriteFaults::Scope::~Scope()
{
    currentHook() = std::move(m_previous);
    seen() = m_previousSeen;
}

void WriteFaults::BeforeWrite()
{
    Hook &hook = currentHook();
    if (!hook)
        return;
    // Counted before the hook runs, so a write it fails is included in Seen().
    hook(++seen());
}

} // namespace db
