#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::draw {

// The kind of Japanese face a template's face name stands for.
enum class FaceKind { ProportionalMincho, Mincho, ProportionalGothic, Gothic };

// An installed font file chosen for a face name.
struct ResolvedFace {
    std::string file;    // Path of the font file.
    int index = 0;       // Face index within a collection file.
    std::string family;  // The family fontconfig reports first for it.
};

// Maps the face names of dialog templates to installed faces through fontconfig. Known Windows
// face names map to a kind (the proportional Mincho of "ＭＳ Ｐ明朝", the proportional Gothic of
// "MS UI Gothic", ...); each kind has a list of preferred families and then a generic fontconfig
// pattern as the last resort. A name that is neither known nor installed counts as a proportional
// Gothic, or a proportional Mincho when it says so ("明朝", "Mincho", "serif").
class FaceResolver {
public:
    // The kind a face name stands for, from the table of known names and then from its wording.
    static FaceKind kind_of(std::u16string_view face);

    // Families to try for a kind, best first.
    static const std::vector<std::string>& preferred_families(FaceKind kind);

    // The installed face for a template face name: the face itself when a family of exactly that
    // name is installed and it is not a known Windows face, otherwise the kind's first installed
    // preferred family, otherwise fontconfig's match for the kind's generic pattern. Nothing when
    // fontconfig knows no font at all.
    static std::optional<ResolvedFace> resolve(std::u16string_view face);

    // An installed font of exactly this family (upright regular preferred), found through
    // fontconfig's font list; no substitutes.
    static std::optional<ResolvedFace> find_exact(const std::string& family);

    // Fontconfig's best match for a pattern such as "serif:lang=ja", substitutes allowed.
    static std::optional<ResolvedFace> find_pattern(const std::string& pattern);
};

}  // namespace plat::draw
