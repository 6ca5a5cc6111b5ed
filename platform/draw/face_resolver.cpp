#include "platform/draw/face_resolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <utility>

#include "platform/draw/utf.h"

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

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

PatternPtr match(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(nullptr, pattern, &result));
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

bool has_family(const FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (equal_ignoring_ascii_case(reinterpret_cast<const char*>(name), family)) {
            return true;
        }
    }
    return false;
}

bool fontconfig_ready() {
    static const bool ready = FcInit() == FcTrue;
    return ready;
}

}  // namespace

FaceKind FaceResolver::kind_of(std::u16string_view face) {
    for (const KnownFace& known : kKnownFaces) {
        if (known.name == face) {
            return known.kind;
        }
    }
    const std::string name = to_utf8(face);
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
    if (!fontconfig_ready() || family.empty()) {
        return std::nullopt;
    }
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    PatternPtr font = match(pattern.get());
    if (!font || !has_family(font.get(), family)) {
        return std::nullopt;
    }
    return to_resolved(font.get());
}

std::optional<ResolvedFace> FaceResolver::find_pattern(const std::string& text) {
    if (!fontconfig_ready()) {
        return std::nullopt;
    }
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str())));
    if (!pattern) {
        return std::nullopt;
    }
    PatternPtr font = match(pattern.get());
    return font ? to_resolved(font.get()) : std::nullopt;
}

std::optional<ResolvedFace> FaceResolver::resolve(std::u16string_view face) {
    const bool known = std::any_of(kKnownFaces.begin(), kKnownFaces.end(),
                                   [&](const KnownFace& k) { return k.name == face; });
    if (!known) {
        if (auto installed = find_exact(to_utf8(face))) {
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
