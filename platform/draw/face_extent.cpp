/*
 * Reads a face's line metrics through a short-lived FreeType library, then answers pixel sizes by
 * integer arithmetic alone. The finished object holds plain numbers and no FreeType handle.
 */
#include "platform/draw/face_extent.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cassert>

namespace plat::draw {
namespace {

int scaled_up(int units, int pixel_size, int units_per_em) {
    assert(units >= 0 && pixel_size >= 1 && units_per_em > 0);
    const long long product = static_cast<long long>(units) * pixel_size;
    // Adding the divisor less one rounds up: 401 units of 2048 at 15 pixels make 6015, giving 3
    // instead of 2.
    return static_cast<int>((product + units_per_em - 1) / units_per_em);
}

}  // namespace

Result<FaceExtent> FaceExtent::read(const std::string& file, int index) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return Error{"FreeType could not start"};
    }
    FT_Face face = nullptr;
    // Starting as the failure lets every outcome below pass through the same cleanup.
    Result<FaceExtent> result =
        Error{file + ": FreeType cannot open face " + std::to_string(index)};
    if (FT_New_Face(library, file.c_str(), index, &face) == 0) {
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        // FreeType marks a missing OS/2 table with version 0xFFFF.
        if (os2 == nullptr || os2->version == 0xFFFF || face->units_per_EM == 0) {
            result = Error{file + ": face " + std::to_string(index) + " has no OS/2 line metrics"};
        } else {
            result = FaceExtent(face->units_per_EM, os2->usWinAscent, os2->usWinDescent);
        }
        // The table belongs to the face, so its values are copied out before this call.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return result;
}

FaceExtent::FaceExtent(int units_per_em, int ascent, int descent)
    : units_per_em_(units_per_em), ascent_(ascent), descent_(descent) {
    assert(units_per_em_ > 0 && ascent_ >= 0 && descent_ >= 0);
}

int FaceExtent::ascent_pixels(int pixel_size) const {
    return scaled_up(ascent_, pixel_size, units_per_em_);
}

int FaceExtent::descent_pixels(int pixel_size) const {
    return scaled_up(descent_, pixel_size, units_per_em_);
}

}  // namespace plat::draw
