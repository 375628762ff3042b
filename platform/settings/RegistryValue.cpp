/*
 * Converts one registry value to the text kept in the registry file and back. The type decides
 * which data field counts: the factories fill that one and leave the others at their defaults, and
 * the stored prefix carries the type, so fromStored can pick the matching factory again.
 */
#include "platform/settings/RegistryValue.h"

#include <QRegularExpression>
#include <QStringList>

namespace settings {

RegistryValue RegistryValue::fromText(const QString &text, std::uint32_t type)
{
    RegistryValue v;
    v.type = type;
    v.text = text;
    return v;
}

RegistryValue RegistryValue::fromDword(std::uint32_t number)
{
    RegistryValue v;
    v.type = REG_DWORD;
    v.number = number;
    return v;
}

RegistryValue RegistryValue::fromBytes(const QByteArray &bytes, std::uint32_t type)
{
    RegistryValue v;
    v.type = type;
    v.bytes = bytes;
    return v;
}

// Text "é" takes two UTF-8 bytes and so counts 3; empty text counts 1.
qsizetype RegistryValue::dataSize() const
{
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: return text.toUtf8().size() + 1;
    case REG_DWORD: return 4;
    default: return bytes.size();
    }
}

QString RegistryValue::toStored() const
{
    switch (type) {
    case REG_SZ: return QStringLiteral("sz:") + text;
    case REG_EXPAND_SZ: return QStringLiteral("expand_sz:") + text;
    case REG_DWORD: return QStringLiteral("dword:%1").arg(number, 8, 16, QLatin1Char('0'));
    default: return QStringLiteral("hex(%1):").arg(type) + QString::fromLatin1(bytes.toHex(','));
    }
}

RegistryValue RegistryValue::fromStored(const QString &stored)
{
    if (stored.startsWith(QLatin1String("sz:")))
        return fromText(stored.mid(3), REG_SZ);
    if (stored.startsWith(QLatin1String("expand_sz:")))
        return fromText(stored.mid(10), REG_EXPAND_SZ);
    if (stored.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        // Digits that are not hex, or a number beyond 32 bits such as "dword:100000000", clear ok
        // and give REG_NONE.
        const uint n = stored.mid(6).toUInt(&ok, 16);
        return ok ? fromDword(n) : RegistryValue();
    }
    // Accepts lower-case digits only, as toHex writes them. "hex(3):" without digits matches too
    // and gives an empty value of type 3.
    static const QRegularExpression hex(QStringLiteral("^hex\\((\\d+)\\):([0-9a-f,]*)$"));
    const QRegularExpressionMatch m = hex.match(stored);
    if (!m.hasMatch())
        return RegistryValue();
    return fromBytes(QByteArray::fromHex(m.captured(2).remove(QLatin1Char(',')).toLatin1()), m.captured(1).toUInt());
}

} // namespace settings
