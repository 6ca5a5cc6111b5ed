#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "platform/draw/box_font.h"
#include "platform/draw/display_scale.h"
#include "platform/draw/emboldened_font.h"
#include "platform/draw/face_resolver.h"
#include "platform/draw/font.h"
#include "platform/draw/truetype_font.h"

namespace plat::draw {
namespace {

// Opens faces through fontconfig and SDL2_ttf and keeps every face it opened for the life of the
// process: a dialog uses two or three, and windows share them.
class SystemFontLibrary final : public FontLibrary {
public:
    SystemFontLibrary() : ttf_ready_(TTF_WasInit() > 0 || TTF_Init() == 0) {}

    std::shared_ptr<const Font> open(const FontRequest& request) override {
        const int pixels = pixel_size_for_points(request.point_size, request.text_scale);
        const Key key{request.face, pixels, request.weight >= 600, request.italic,
                      request.underline};
        auto found = cache_.find(key);
        if (found != cache_.end()) {
            return found->second;
        }
        std::shared_ptr<const Font> font = open_uncached(request, pixels);
        cache_.emplace(key, font);
        return font;
    }

    // The platform's own face is asked for on every keystroke and paint of a window without a
    // font of its own: it is kept by pixel size (one per scale in use) rather than looked up by
    // its name each time.
    std::shared_ptr<const Font> ui_font() override {
        std::shared_ptr<const Font>& font =
            ui_fonts_[pixel_size_for_points(ui_request_.point_size)];
        if (!font) {
            font = open(ui_request_);
        }
        return font;
    }

    std::shared_ptr<const Font> caption_font() override {
        FontRequest request = ui_font_request();
        request.weight = 700;
        return open(request);
    }

private:
    using Key = std::tuple<std::u16string, int, bool, bool, bool>;

    const std::optional<ResolvedFace>& resolved(const std::u16string& face) {
        auto found = faces_.find(face);
        if (found == faces_.end()) {
            found = faces_.emplace(face, FaceResolver::resolve(face)).first;
        }
        return found->second;
    }

    std::shared_ptr<const Font> open_uncached(const FontRequest& request, int pixels) {
        if (request.weight >= 600) {
            FontRequest regular = request;
            regular.weight = 400;
            return std::make_shared<EmboldenedFont>(open(regular));
        }
        if (ttf_ready_) {
            if (const auto& face = resolved(request.face)) {
                if (auto font = TrueTypeFont::open(face->file, face->index, pixels, request)) {
                    return font;
                }
            }
            if (const auto any = FaceResolver::find_pattern("sans-serif")) {
                if (auto font = TrueTypeFont::open(any->file, any->index, pixels, request)) {
                    return font;
                }
            }
        }
        return std::make_shared<BoxFont>(pixels);
    }

    bool ttf_ready_;
    std::map<std::u16string, std::optional<ResolvedFace>> faces_;  // By template face name.

    std::map<Key, std::shared_ptr<const Font>> cache_;
    const FontRequest ui_request_ = ui_font_request();
    std::map<int, std::shared_ptr<const Font>> ui_fonts_;  // By pixel size.
};

}  // namespace

FontLibrary& FontLibrary::instance() {
    // Never destroyed: windows may hold faces until the very end of the process, after static
    // destruction has begun.
    static FontLibrary* library = new SystemFontLibrary();
    return *library;
}

int pixel_size_for_points(int point_size, double text_scale) {
    const int points = point_size < 1 ? 1 : point_size;
    const double factor = std::isfinite(text_scale) ? std::clamp(text_scale, 0.5, 3.0) : 1.0;
    return static_cast<int>(std::lround(points * 96.0 * display_scale() * factor / 72.0));
}

FontRequest ui_font_request() {
    FontRequest request;
    request.face = u"MS UI Gothic";
    request.point_size = 9;
    request.weight = 400;
    request.charset = 128;
    return request;
}

}  // namespace plat::draw
