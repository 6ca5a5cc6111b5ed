/*
 * Keeps two optional factors in function-local statics: the desktop's, filled on first reading,
 * and an override that wins while it is set. Readers go through display_scale(), on which scaled()
 * builds. Neither static is locked, so callers must stay on one thread.
 */
#include "platform/draw/display_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace plat::draw {
namespace {

std::optional<double> parse_scale(const char* text) {
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The end pointer rejects trailing text: "2" gives 2.0, "2x" gives nothing.
    if (end == text || *end != '\0' || !std::isfinite(value) || value <= 0.0) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> scale_from_environment() {
    for (const char* name : {"QUORVANE_SCALE", "GDK_SCALE", "QT_SCALE_FACTOR"}) {
        // An invalid value does not end the search: "0" moves on to the next name, while "0.5" is
        // accepted and clamped to 1.0.
        if (const auto value = parse_scale(std::getenv(name))) {
            return std::clamp(*value, 1.0, 4.0);
        }
    }
    return std::nullopt;
}

std::optional<double>& stored_scale() {
    static std::optional<double> scale;
    return scale;
}

std::optional<double>& scale_in_effect() {
    static std::optional<double> scale;
    return scale;
}

}  // namespace

double display_scale() {
    if (const auto& in_effect = scale_in_effect()) {
        return *in_effect;
    }
    return desktop_display_scale();
}

bool scale_is_fixed() {
    return scale_from_environment().has_value();
}

std::optional<double> exchange_scale_in_effect(std::optional<double> scale) {
    if (scale) {
        scale = std::clamp(*scale, 1.0, 4.0);
    }
    return std::exchange(scale_in_effect(), scale);
}

double desktop_display_scale() {
    auto& scale = stored_scale();
    // The result is kept, so later changes to the environment go unseen here until
    // forget_display_scale().
    if (!scale) {
        scale = scale_from_environment().value_or(1.0);
    }
    return *scale;
}

void set_desktop_scale(double scale) {
    if (!std::isfinite(scale) || scale <= 0.0) {
        return;
    }
    // With GDK_SCALE=2 alone set, a driver's 1.25 stores 2.0.
    stored_scale() = scale_from_environment().value_or(std::clamp(scale, 1.0, 4.0));
}

void set_display_scale(double scale) {
    stored_scale() = std::clamp(scale, 1.0, 4.0);
}

void forget_display_scale() {
    stored_scale().reset();
}

int scaled(int pixels_at_96_dpi) {
    // Halves round away from zero: 5 at 1.5 is 7.5, giving 8.
    return static_cast<int>(std::lround(pixels_at_96_dpi * display_scale()));
}

}  // namespace plat::draw
