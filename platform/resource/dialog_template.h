#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace plat::res {

// A resource name or class that a template stores either as a 16-bit ordinal or as a string.
// An empty string stands for "none" where the format allows it (no menu, default class).
using NameOrOrdinal = std::variant<std::uint16_t, std::u16string>;

// One control of an extended dialog template, with every field as stored. Positions and sizes
// are in dialog units; the identifier is the full 32-bit field (IDC_STATIC is 0xFFFFFFFF).
struct DialogItem {
    std::uint32_t help_id = 0;
    std::uint32_t ex_style = 0;
    std::uint32_t style = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
    std::uint32_t id = 0;
    NameOrOrdinal window_class;  // 0x0080 Button, 0x0081 Edit, 0x0082 Static, ... or a name.
    NameOrOrdinal text;          // The control's text, or an ordinal (an icon's resource id).
    std::vector<std::uint8_t> creation_data;
};

// An extended dialog template (DLGTEMPLATEEX), parsed into plain fields. Texts are UTF-16 as
// stored. The font fields are meaningful only when the style has DS_SETFONT (0x40).
struct DialogTemplate {
    std::uint32_t help_id = 0;
    std::uint32_t ex_style = 0;
    std::uint32_t style = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
    NameOrOrdinal menu = std::u16string();
    NameOrOrdinal window_class = std::u16string();
    std::u16string caption;
    std::uint16_t point_size = 0;
    std::uint16_t weight = 0;
    bool italic = false;
    std::uint8_t charset = 0;
    std::u16string face;
    std::vector<DialogItem> items;
};

}  // namespace plat::res
