#pragma once

#include <string>

#include "platform/base/result.h"

namespace plat::draw {

// How far a face's glyphs reach above and below the baseline, in font units, as its OS/2 table
// declares for the platform's own line metrics: usWinAscent above, usWinDescent below. The
// horizontal header's ascent and descent often span only the em (the IPA faces give 1802 and 246
// of 2048), while descenders such as those of "g" and "(" reach the usWinDescent (401 in
// IPAPGothic, 455 in IPAPMincho).
class FaceExtent {
public:
    // Reads face `index` of `file`. Fails when FreeType cannot open the face, or the face has no
    // OS/2 table or no units per em; a face of bitmaps only has neither.
    static Result<FaceExtent> read(const std::string& file, int index);

    // The line at an em of `pixel_size` pixels (1 or more): each extent scaled and rounded up to
    // whole pixels, so that a glyph that stays inside the declared extent stays inside the line.
    int ascent_pixels(int pixel_size) const;
    int descent_pixels(int pixel_size) const;

private:
    FaceExtent(int units_per_em, int ascent, int descent);

    int units_per_em_;  // 16..16384, as FreeType accepts it.
    int ascent_;        // 0..65535: usWinAscent.
    int descent_;       // 0..65535: usWinDescent, counted downwards from the baseline.
};

}  // namespace plat::draw
