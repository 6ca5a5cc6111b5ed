#include "platform/draw/face_resolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/text/unicode.h"

namespace plat::draw {
namespace {

struct KnownFace {
    std::u16string_view name;
    FaceKind kind;
};

// Windows face names seen in dialog templates and the kind of Japanese face each stands for.
constexpr std::array<KnownFace, 18> kKnownFaces{{
    {u"ＭＳ Ｐ明朝", FaceKind::ProportionalMincho},
    {u"MS PMincho", FaceKind::ProportionalMincho},
    {u"ＭＳ 明朝", FaceKind::Mincho},
    {u"MS Mincho", FaceKind::Mincho},
    {u"ＭＳ Ｐゴシック", FaceKind::ProportionalGothic},
    {u"MS PGothic", FaceKind::ProportionalGothic},
    {u"MS UI Gothic", FaceKind::ProportionalGothic},
    {u"MS Shell Dlg", FaceKind::ProportionalGothic},
    {u"MS Shell Dlg 2", FaceKind::ProportionalGothic},
    {u"MS Sans Serif", FaceKind::ProportionalGothic},
    {u"System", FaceKind::ProportionalGothic},
    {u"Tahoma", FaceKind::ProportionalGothic},
    {u"Meiryo", FaceKind::ProportionalGothic},
    {u"メイリオ", FaceKind::ProportionalGothic},
    {u"Meiryo UI", FaceKind::ProportionalGothic},
    {u"Yu Gothic UI", FaceKind::ProportionalGothic},
    {u"ＭＳ ゴシック", FaceKind::Gothic},
    {u"MS Gothic", FaceKind::Gothic},
}};

// The fontconfig pattern of last resort for each kind. "serif:lang=ja" alone picks a fixed-width
// Mincho on a stock Debian; the preferred families come first for that reason.
std::string generic_pattern(FaceKind kind) {
    switch (kind) {
        case FaceKind::ProportionalMincho:
        case FaceKind::Mincho:
            return "serif:lang=ja";
        case FaceKind::ProportionalGothic:
        case FaceKind::Gothic:
            return "sans-serif:lang=ja";
    }
    return "sans-serif";
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// Where fonts and fontconfig's caches of them live: the directories of a stock configuration.
// Listing families by exact name needs nothing else, and reading these few lines costs a fifth
// of parsing the whole configuration, whose rules only the generic fallback patterns need.
constexpr const char* kDirectoriesOnly = R"(<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
</fontconfig>)";

// The configuration for listing families by name: the directories-only one, or the full one
// when that cannot be built. Never null unless fontconfig cannot start at all.
FcConfig* listing_config() {
    static FcConfig* const config = [] {
        FcConfig* c = FcConfigCreate();
        if (c != nullptr &&
            FcConfigParseAndLoadFromMemory(c, reinterpret_cast<const FcChar8*>(kDirectoriesOnly),
                                           FcFalse) == FcTrue &&
            FcConfigBuildFonts(c) == FcTrue) {
            return c;
        }
        if (c != nullptr) {
            FcConfigDestroy(c);
        }
        return FcInit() == FcTrue ? FcConfigGetCurrent() : nullptr;
    }();
    return config;
}

// The full configuration of the system and the user, for generic patterns.
FcConfig* full_config() {
    static FcConfig* const config = FcInit() == FcTrue ? FcConfigGetCurrent() : nullptr;
    return config;
}

PatternPtr match(FcConfig* config, FcPattern* pattern) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(config, pattern, &result));
}

std::optional<ResolvedFace> to_resolved(const FcPattern* font) {
    FcChar8* file = nullptr;
    if (font == nullptr || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    ResolvedFace face;
    face.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) {
        face.index = index;
    }
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) {
        face.family = reinterpret_cast<const char*>(family);
    }
    return face;
}

// How far a listed font is from the upright regular style: smaller is better.
int style_distance(const FcPattern* font) {
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    return std::abs(weight - FC_WEIGHT_REGULAR) + (slant == FC_SLANT_ROMAN ? 0 : 1000);
}

// Orders listed fonts: upright regular first, then by file name, so that the choice does not
// depend on the order of directories.
bool better(const FcPattern* a, const FcPattern* b) {
    const int da = style_distance(a);
    const int db = style_distance(b);
    if (da != db) {
        return da < db;
    }
    FcChar8* fa = nullptr;
    FcChar8* fb = nullptr;
    FcPatternGetString(a, FC_FILE, 0, &fa);
    FcPatternGetString(b, FC_FILE, 0, &fb);
    return fa != nullptr && fb != nullptr &&
           std::string_view(reinterpret_cast<const char*>(fa)) <
               std::string_view(reinterpret_cast<const char*>(fb));
}

}  // namespace

FaceKind FaceResolver::kind_of(std::u16string_view face) {
    for (const KnownFace& known : kKnownFaces) {
        if (known.name == face) {
            return known.kind;
        }
    }
    const std::string name = text::utf16_to_utf8(face);
    for (std::string_view word : {"明朝", "Mincho", "mincho", "Serif", "serif"}) {
        if (name.find(word) != std::string::npos) {
            return FaceKind::ProportionalMincho;
        }
    }
    return FaceKind::ProportionalGothic;
}

const std::vector<std::string>& FaceResolver::preferred_families(FaceKind kind) {
    static const std::array<std::vector<std::string>, 4> families{{
        {"IPAPMincho", "IPAexMincho", "TakaoPMincho", "Noto Serif CJK JP", "Noto Serif JP"},
        {"IPAMincho", "TakaoMincho", "IPAPMincho", "Noto Serif CJK JP"},
        {"IPAPGothic", "IPAexGothic", "TakaoPGothic", "VL PGothic", "Noto Sans CJK JP"},
        {"IPAGothic", "TakaoGothic", "VL Gothic", "IPAPGothic", "Noto Sans Mono CJK JP"},
    }};
    return families[static_cast<std::size_t>(kind)];
}

std::optional<ResolvedFace> FaceResolver::find_exact(const std::string& family) {
    FcConfig* config = listing_config();
    if (config == nullptr || family.empty()) {
        return std::nullopt;
    }
    // Listing compares family names exactly (ignoring case and spaces), unlike matching, which
    // always answers with some substitute.
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_WEIGHT, FC_SLANT, nullptr);
    FontSetPtr fonts(FcFontList(config, pattern.get(), objects));
    FcObjectSetDestroy(objects);
    if (!fonts || fonts->nfont == 0) {
        return std::nullopt;
    }
    const FcPattern* best = fonts->fonts[0];
    for (int i = 1; i < fonts->nfont; ++i) {
        if (better(fonts->fonts[i], best)) {
            best = fonts->fonts[i];
        }
    }
    return to_resolved(best);
}

std::optional<ResolvedFace> FaceResolver::find_pattern(const std::string& text) {
    FcConfig* config = full_config();
    if (config == nullptr) {
        return std::nullopt;
    }
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str())));
    if (!pattern) {
        return std::nullopt;
    }
    PatternPtr font = match(config, pattern.get());
    return font ? to_resolved(font.get()) : std::nullopt;
}

std::optional<ResolvedFace> FaceResolver::resolve(std::u16string_view face) {
    const bool known = std::any_of(kKnownFaces.begin(), kKnownFaces.end(),
                                   [&](const KnownFace& k) { return k.name == face; });
    if (!known) {
        if (auto installed = find_exact(text::utf16_to_utf8(face))) {
            return installed;
        }
    }
    const FaceKind kind = kind_of(face);
    for (const std::string& family : preferred_families(kind)) {
        if (auto found = find_exact(family)) {
            return found;
        }
    }
    return find_pattern(generic_pattern(kind));
}

}  // namespace plat::draw
