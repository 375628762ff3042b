/*
 * Tests a copy of the box's text and writes to the box only when the copy fails or is a lone
 * minus. Both public functions strip the disregarded characters from that copy and hand it to
 * validate(), which decides.
 */
#include "startup/ValidateNumericTextBox.h"

#include "platform/basic/Conversions.h"
#include "platform/ui/TextBox.h"
#include "startup/RemoveCharacter.h"

namespace StandardFunctions {

namespace {

void validate(ui::TextBox &box, bool allowMinus, QString working, bool zeroIfInvalid)
{
    if (allowMinus) {
        // Tested before the sign is removed; otherwise a lone minus would count as empty and be
        // wiped, and no negative number could be typed from its start.
        if (working == QLatin1String("-")) {
            box.setText(QStringLiteral("-0"));
            box.setSelStart(1);
            box.setSelLength(1);
            return;
        }
        if (working.startsWith(QLatin1Char('-')))
            working.remove(0, 1);
    }
    // A text made up only of disregarded characters, such as "," alone, is empty by now and counts
    // as invalid.
    if (working.isEmpty() || !vb::IsNumeric(vb::Variant(working)))
        box.setText(zeroIfInvalid ? QStringLiteral("0") : QString());
}

} // namespace

void ValidateNumericTextBox(ui::TextBox &box, bool allowMinus, const QStringList &disregard, bool zeroIfInvalid)
{
    QString working = box.Text();
    for (const QString &character : disregard)
        RemoveCharacter(working, character);
    validate(box, allowMinus, working, zeroIfInvalid);
}

void ValidateNumericTextBox(ui::TextBox &box, bool allowMinus, const QString &disregard, bool zeroIfInvalid)
{
    QString working = box.Text();
    if (!disregard.isEmpty())
        RemoveCharacter(working, disregard);
    validate(box, allowMinus, working, zeroIfInvalid);
}

} // namespace StandardFunctions
