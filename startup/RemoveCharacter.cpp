/*
 * Edits the caller's text in place, or shows a box when the second argument is not a single
 * character.
 */
#include "startup/RemoveCharacter.h"

#include "platform/ui/Interaction.h"

namespace StandardFunctions {

void RemoveCharacter(QString &text, const QString &character)
{
    // The size counts UTF-16 units, so a character stored as a surrogate pair counts as two and is
    // rejected.
    if (character.size() == 1) {
        text.remove(character.at(0), Qt::CaseSensitive);
        return;
    }
    ui::MsgBox(QStringLiteral("String must be a single character"), ui::vbCritical,
               QStringLiteral("Text box numeric validation"));
}

} // namespace StandardFunctions
