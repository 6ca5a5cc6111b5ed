#pragma once

#include <cstdint>

namespace plat::res {

// The predefined resource types, stored as 16-bit ordinals in a resource file.
enum class ResourceType : std::uint16_t {
    cursor = 1,
    bitmap = 2,
    icon = 3,
    menu = 4,
    dialog = 5,
    string = 6,
    accelerator = 9,
    group_cursor = 12,
    group_icon = 14,
    version = 16,
    manifest = 24,
    dialog_init = 240,
};

// Language identifiers: bits 0-9 the primary language, bits 10-15 the sublanguage.
namespace lang {

inline constexpr std::uint16_t neutral = 0x0000;
inline constexpr std::uint16_t english_us = 0x0409;
inline constexpr std::uint16_t japanese = 0x0411;
inline constexpr std::uint16_t sublang_default = 0x01;

constexpr std::uint16_t primary(std::uint16_t language) {
    return language & 0x03FF;
}

constexpr std::uint16_t make(std::uint16_t primary_language, std::uint16_t sublanguage) {
    return static_cast<std::uint16_t>(sublanguage << 10 | primary_language);
}

}  // namespace lang

}  // namespace plat::res
