/*
 * Measures a character's width on its first lookup and answers later ones from a table for ASCII
 * or a map for the rest, both reset when another font is set.
 */
#include "platform/window/controls/advance_cache.h"

#include <algorithm>
#include <cassert>

namespace plat::window::controls {

void AdvanceCache::set_font(std::shared_ptr<const draw::Font> font) {
    if (font == font_) {
        return;
    }
    font_ = std::move(font);
    ascii_.fill(kUnknown);
    others_.clear();
}

int AdvanceCache::operator()(char32_t c) const {
    if (!font_) {
        return 0;
    }
    const auto measure = [this, c] {
        // The clamp keeps a measured width from equalling kUnknown (-1), which would have it
        // measured again at every lookup.
        return std::max(0, font_->text_width(std::u32string_view(&c, 1)));
    };
    if (c < ascii_.size()) {
        int& known = ascii_[c];
        if (known == kUnknown) {
            known = measure();
        }
        assert(known >= 0);
        return known;
    }
    const auto found = others_.find(c);
    if (found != others_.end()) {
        return found->second;
    }
    return others_.emplace(c, measure()).first->second;
}

}  // namespace plat::window::controls
