#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace settings {

// Registry roots, with the handle values the system's code passes.
using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

// Registry value types.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

/** One registry value: its type and its data, text for the two text types, a number for REG_DWORD. */
struct RegistryValue {
    std::uint32_t type = REG_NONE;
    QString text;             // REG_SZ, REG_EXPAND_SZ
    std::uint32_t number = 0; // REG_DWORD
    QByteArray bytes;         // every other type

    static RegistryValue fromText(const QString &text, std::uint32_t type = REG_SZ);
    static RegistryValue fromDword(std::uint32_t number);
    static RegistryValue fromBytes(const QByteArray &bytes, std::uint32_t type = REG_BINARY);

    // Returns the size in bytes that the registry reports for the data; text counts its UTF-8
    // bytes and the closing zero.
    qsizetype dataSize() const;

    // The form kept in the registry file: "sz:text", "expand_sz:text", "dword:0000001a" or
    // "hex(3):0a,ff"; fromStored gives REG_NONE for a form it does not know.
    QString toStored() const;
    static RegistryValue fromStored(const QString &stored);
};

} // namespace settings
