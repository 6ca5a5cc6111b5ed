#pragma once

#include <cstdint>

namespace plat::res {

// The predefined resource types, stored as 16-bit ordinals in a resource file.
enum class ResourceType : std::uint16_t {
    Cursor = 1,
    Bitmap = 2,
    Icon = 3,
    Menu = 4,
    Dialog = 5,
    String = 6,
    Accelerator = 9,
    GroupCursor = 12,
    GroupIcon = 14,
    Version = 16,
    Manifest = 24,
    DialogInit = 240,
};

// Language identifiers: bits 0-9 the primary language, bits 10-15 the sublanguage.
namespace lang {

inline constexpr std::uint16_t kNeutral = 0x0000;
inline constexpr std::uint16_t kEnglishUs = 0x0409;
inline constexpr std::uint16_t kJapanese = 0x0411;
inline constexpr std::uint16_t kSublangDefault = 0x01;

constexpr std::uint16_t primary(std::uint16_t language) {
    return language & 0x03FF;
}

constexpr std::uint16_t make(std::uint16_t primary_language, std::uint16_t sublanguage) {
    return static_cast<std::uint16_t>(sublanguage << 10 | primary_language);
}

}  // namespace lang

}  // namespace plat::res
