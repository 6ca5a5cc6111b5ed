#include "platform/access/key_strokes.h"

#include <cassert>
#include <string>

#include "platform/api/constants.h"
#include "platform/text/unicode.h"

namespace plat::access {
namespace {

// X keysyms and their names for the keys that type no character. The names are what toolkits
// hand screen readers as the text of such keys.
struct NamedKey {
    unsigned virtual_key;  // 0: a keysym the platform has no virtual key of its own for.
    std::uint32_t symbol;
    const char* name;
};

constexpr NamedKey kNamedKeys[] = {
    {VK_BACK, 0xFF08, "BackSpace"}, {VK_TAB, 0xFF09, "Tab"},
    {VK_RETURN, 0xFF0D, "Return"},  {0x13, 0xFF13, "Pause"},
    {0x91, 0xFF14, "Scroll_Lock"},  {VK_ESCAPE, 0xFF1B, "Escape"},
    {VK_HOME, 0xFF50, "Home"},      {VK_LEFT, 0xFF51, "Left"},
    {VK_UP, 0xFF52, "Up"},          {VK_RIGHT, 0xFF53, "Right"},
    {VK_DOWN, 0xFF54, "Down"},      {VK_PRIOR, 0xFF55, "Prior"},
    {VK_NEXT, 0xFF56, "Next"},      {VK_END, 0xFF57, "End"},
    {0x2C, 0xFF61, "Print"},        {VK_INSERT, 0xFF63, "Insert"},
    {VK_APPS, 0xFF67, "Menu"},      {0x90, 0xFF7F, "Num_Lock"},
    {0, 0xFF8D, "KP_Enter"},        {0, 0xFF95, "KP_Home"},
    {0, 0xFF96, "KP_Left"},         {0, 0xFF97, "KP_Up"},
    {0, 0xFF98, "KP_Right"},        {0, 0xFF99, "KP_Down"},
    {0, 0xFF9A, "KP_Prior"},        {0, 0xFF9B, "KP_Next"},
    {0, 0xFF9C, "KP_End"},          {0, 0xFF9D, "KP_Begin"},
    {0, 0xFF9E, "KP_Insert"},       {0, 0xFF9F, "KP_Delete"},
    {VK_SHIFT, 0xFFE1, "Shift_L"},  {VK_CONTROL, 0xFFE3, "Control_L"},
    {0x14, 0xFFE5, "Caps_Lock"},    {VK_MENU, 0xFFE9, "Alt_L"},
    {0x5B, 0xFFEB, "Super_L"},      {VK_DELETE, 0xFFFF, "Delete"},
    {0, 0x0020, "space"},
};

// Keys whose keysym follows from the virtual key by an offset: F1-F12, the keypad's digits and
// operators.
struct KeyRange {
    unsigned first_virtual_key;
    unsigned last_virtual_key;
    std::uint32_t first_symbol;
};

constexpr std::uint32_t kF1Symbol = 0xFFBE;
constexpr unsigned kFunctionKeys = 12;

constexpr KeyRange kKeyRanges[] = {
    {VK_F1, VK_F1 + kFunctionKeys - 1, kF1Symbol},  // F1..F12
    {0x60, 0x69, 0xFFB0},                           // KP_0..KP_9
    {0x6A, 0x6F, 0xFFAA},  // KP_Multiply, KP_Add, KP_Separator, KP_Subtract, ...
};

constexpr std::uint32_t kShiftMask = 1u << 0;
constexpr std::uint32_t kControlMask = 1u << 2;
constexpr std::uint32_t kMod1Mask = 1u << 3;
// Keysyms above this carry a Unicode code point in their low 24 bits.
constexpr std::uint32_t kUnicodeKeysyms = 0x01000000;

std::uint32_t symbol_of(unsigned virtual_key, driver::Modifiers modifiers) {
    if (virtual_key >= 'A' && virtual_key <= 'Z') {
        const bool upper = modifiers.has(driver::Modifier::Shift);
        return upper ? virtual_key : virtual_key - 'A' + 'a';
    }
    if ((virtual_key >= '0' && virtual_key <= '9') || virtual_key == VK_SPACE) {
        return virtual_key;
    }
    for (const KeyRange& range : kKeyRanges) {
        if (virtual_key >= range.first_virtual_key && virtual_key <= range.last_virtual_key) {
            return range.first_symbol + (virtual_key - range.first_virtual_key);
        }
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.virtual_key == virtual_key && virtual_key != 0) {
            return key.symbol;
        }
    }
    return 0;
}

std::uint32_t state_of(driver::Modifiers modifiers) {
    std::uint32_t state = 0;
    state |= modifiers.has(driver::Modifier::Shift) ? kShiftMask : 0;
    state |= modifiers.has(driver::Modifier::Ctrl) ? kControlMask : 0;
    state |= modifiers.has(driver::Modifier::Alt) ? kMod1Mask : 0;
    return state;
}

// The keypad's keysyms that type a visible character, KP_Multiply (0xFFAA) to KP_9 (0xFFB9) and
// KP_Equal: each types the ASCII character in its low seven bits ("-" for KP_Subtract). The
// keypad's keys of movement (KP_Up) type none.
constexpr std::uint32_t kFirstKeypadSymbol = 0xFFAA;
constexpr std::uint32_t kLastKeypadSymbol = 0xFFB9;
constexpr std::uint32_t kKeypadEqual = 0xFFBD;

// The character a keysym types: Latin-1 keysyms are their own code points, Unicode keysyms carry
// theirs, the keypad's type ASCII; 0 for the rest.
char32_t character_of(std::uint32_t symbol) {
    if ((symbol >= 0x20 && symbol <= 0x7E) || (symbol >= 0xA0 && symbol <= 0xFF)) {
        return symbol;
    }
    if ((symbol >= kFirstKeypadSymbol && symbol <= kLastKeypadSymbol) || symbol == kKeypadEqual) {
        return symbol & 0x7F;
    }
    if (symbol > kUnicodeKeysyms && symbol <= kUnicodeKeysyms + 0x10FFFF) {
        return symbol - kUnicodeKeysyms;
    }
    return 0;
}

// As toolkits give it: a visible character as itself (the keypad's too, so that a screen reader
// echoes its command keys as the characters they type), any other key by its name.
std::string text_of(std::uint32_t symbol) {
    const char32_t c = character_of(symbol);
    if (c > 0x20 && c != 0x7F) {
        return text::utf32_to_utf8(std::u32string(1, c));
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.symbol == symbol) {
            return key.name;
        }
    }
    if (symbol >= kF1Symbol && symbol < kF1Symbol + kFunctionKeys) {
        return "F" + std::to_string(symbol - kF1Symbol + 1);
    }
    return {};
}

}  // namespace

KeyStroke key_stroke(const driver::Event& event, std::chrono::milliseconds time) {
    assert(event.kind == driver::EventKind::KeyDown || event.kind == driver::EventKind::KeyUp);
    KeyStroke stroke;
    stroke.press = event.kind == driver::EventKind::KeyDown;
    const bool native = event.native.symbol != 0;
    stroke.symbol = native ? event.native.symbol : symbol_of(event.key, event.modifiers);
    stroke.state = native ? event.native.state : state_of(event.modifiers);
    stroke.code = event.native.code;
    stroke.time = static_cast<std::uint32_t>(time.count());
    stroke.text = text_of(stroke.symbol);
    return stroke;
}

}  // namespace plat::access
