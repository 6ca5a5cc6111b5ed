#pragma once

namespace plat::driver {

// A modifier key held during an input event.
enum class Modifier : unsigned {
    Shift = 1u << 0,
    Ctrl = 1u << 1,
    Alt = 1u << 2,
};

// The modifier keys held during an input event: a set of Modifier, empty by default.
class Modifiers {
public:
    constexpr Modifiers() = default;
    // One modifier alone, so that a single Modifier passes where a set is asked for.
    constexpr Modifiers(Modifier modifier) : bits_(static_cast<unsigned>(modifier)) {}

    constexpr bool has(Modifier modifier) const {
        return (bits_ & static_cast<unsigned>(modifier)) != 0;
    }
    constexpr bool empty() const { return bits_ == 0; }

    constexpr Modifiers& operator|=(Modifiers other) {
        bits_ |= other.bits_;
        return *this;
    }
    friend constexpr Modifiers operator|(Modifiers a, Modifiers b) { return a |= b; }
    // The modifiers held in both sets.
    friend constexpr Modifiers operator&(Modifiers a, Modifiers b) {
        Modifiers both;
        both.bits_ = a.bits_ & b.bits_;
        return both;
    }
    // This set less the modifiers of `other`: what stays held when they are let go.
    constexpr Modifiers without(Modifiers other) const {
        Modifiers rest;
        rest.bits_ = bits_ & ~other.bits_;
        return rest;
    }
    constexpr bool operator==(const Modifiers&) const = default;

private:
    unsigned bits_ = 0;
};

constexpr Modifiers operator|(Modifier a, Modifier b) {
    return Modifiers(a) | Modifiers(b);
}

}  // namespace plat::driver
