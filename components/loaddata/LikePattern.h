#pragma once

#include <QString>

namespace Selvane {

// Returns whether text matches a like-pattern: "*" any run of characters, "?" one character, "#"
// one digit, "[abc]" or "[a-z]" one of a list ("[!...]" one not in it); every other character must
// agree exactly, upper and lower case told apart. "ID*" matches "IDmain", not "idmain".
bool matchesLike(const QString &text, const QString &pattern);

} // namespace Selvane
