/*
 * Writes one text value to the registry and reads one value back as text. Failures come back as
 * false or an empty string, so a reader cannot tell a missing value from an empty one.
 */
#include "startup/RegKeys.h"

#include "platform/settings/RegistryKey.h"

namespace RegKeys {

namespace {

// The reader's buffer: longer data is not read at all.
constexpr qsizetype kBufferBytes = 1024;

} // namespace

bool SetRegistryString(HKEY root, const QString &keyPath, const QString &valueName, QString &value)
{
    std::optional<settings::RegistryKey> key = settings::RegistryKey::create(root, keyPath);
    if (!key)
        return false;
    if (value.isEmpty())
        value = QStringLiteral(" ");
    return key->setValue(valueName, settings::RegistryValue::fromText(value));
}

QString GetRegistryValue(HKEY root, const QString &keyPath, const QString &valueName)
{
    const std::optional<settings::RegistryKey> key =
        settings::RegistryKey::open(root, keyPath, settings::RegistryAccess::AllAccess);
    if (!key)
        return QString();
    const std::optional<settings::RegistryValue> value = key->value(valueName);
    // Data of exactly 1024 bytes is still read; 1025 bytes gives an empty string.
    if (!value || value->dataSize() > kBufferBytes)
        return QString();
    switch (value->type) {
    case settings::REG_SZ:
    case settings::REG_EXPAND_SZ: {
        // Text ends at its first zero character, so "ab", a zero and "cd" read as "ab".
        const qsizetype zero = value->text.indexOf(QChar(0));
        return zero < 0 ? value->text : value->text.left(zero);
    }
    case settings::REG_DWORD:
        // Only the digits are upper-cased, since toUpper applies to the number alone: 255 gives
        // "&hFF".
        return QStringLiteral("&h") + QString::number(value->number, 16).toUpper();
    default:
        return QString();
    }
}

} // namespace RegKeys
