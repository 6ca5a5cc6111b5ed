#pragma once

#include <array>
#include <memory>
#include <unordered_map>

#include "platform/draw/font.h"

namespace plat::window::controls {

// The advance of each character in one font, measured once: a field lays its text out from
// these, so a keystroke costs the same however long the text is.
//
// Invariant: every advance is >= 0; with no font every advance is 0.
class AdvanceCache {
public:
    // Forgets every advance when the font is another one.
    void set_font(std::shared_ptr<const draw::Font> font);
    const draw::Font* font() const { return font_.get(); }

    int operator()(char32_t c) const;

private:
    static constexpr int kUnknown = -1;

    std::shared_ptr<const draw::Font> font_;
    // ASCII, the common case, in a table; every other character in the map.
    mutable std::array<int, 128> ascii_{};
    mutable std::unordered_map<char32_t, int> others_;
};

}  // namespace plat::window::controls
