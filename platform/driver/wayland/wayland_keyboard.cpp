/*
 * Turns the compositor's wl_keyboard events into the platform's KeyDown, KeyUp and Text events.
 * The listener passes a key map to take_keymap(), which builds the xkbcommon state, and modifier
 * masks to update_modifiers(), which keeps that state current. A key goes through key() to
 * key_events(), which pushes the key event and, on a press or repeat, lets text_of() push the text
 * it types. Repeats come in by repeat_due() and join the same path. All of this needs xkb_, which
 * is null until a key map has compiled and again from the moment the next one arrives.
 */
#include "platform/driver/wayland/wayland_keyboard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/driver/wayland/wayland_keymap.h"
#include "platform/driver/wayland/wayland_window.h"

namespace plat::driver::wayland {
namespace {

// The evdev key codes of the protocol are X key codes less 8.
constexpr std::uint32_t kEvdevOffset = 8;
// A key map is text of some tens of kilobytes; anything above this is refused unread.
constexpr std::uint32_t kGreatestKeymap = 16u << 20;
// The greatest evdev key code (KEY_MAX of linux/input-event-codes.h); a greater one is no key.
constexpr std::uint32_t kGreatestKey = 0x2FF;

// Presses are stamped with this clock, so the `now` handed to repeat_due() must count from the
// same epoch.
std::chrono::milliseconds steady_now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// The locale whose compose table applies, as the C library would choose it.
const char* compose_locale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset: with LC_ALL empty, LC_CTYPE unset and
        // LANG=de_DE.UTF-8 the result is de_DE.UTF-8.
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return "C";
}

}  // namespace

// The objects made from one key map, owned together so that they are replaced together. The unref
// calls accept null, so one that take_keymap() gave up on halfway is released correctly too.
struct WaylandKeyboard::Xkb {
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    xkb_compose_state* compose = nullptr;
    ~Xkb() {
        xkb_compose_state_unref(compose);
        xkb_state_unref(state);
        xkb_keymap_unref(keymap);
    }
};

// The entries stand in the protocol's order: keymap, enter, leave, key, modifiers, repeat_info.
// Each gets the WaylandKeyboard back through `data`.
const wl_keyboard_listener WaylandKeyboard::kListener{
    [](void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
        static_cast<WaylandKeyboard*>(data)->take_keymap(format, fd, size);
    },
    [](void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array*) {
        auto* self = static_cast<WaylandKeyboard*>(data);
        const WaylandWindow* window = WaylandWindow::of_surface(surface);
        // A surface that belongs to no window of ours leaves the focus at 0. The keys already held
        // on entry, listed in the ignored array, give no events.
        self->focus_ = window != nullptr ? window->id() : 0;
        self->sink_.input_serial(serial);
    },
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
        auto* self = static_cast<WaylandKeyboard*>(data);
        self->focus_ = 0;
        // The release of a held key goes to whoever has the focus next, so without this the key
        // would go on repeating here.
        self->repeat_.stop();
    },
    [](void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t key,
       std::uint32_t state) {
        static_cast<WaylandKeyboard*>(data)->key(
            serial, key,
            state == WL_KEYBOARD_KEY_STATE_PRESSED ? KeyAction::Press : KeyAction::Release);
    },
    [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
       std::uint32_t locked, std::uint32_t group) {
        static_cast<WaylandKeyboard*>(data)->update_modifiers(depressed, latched, locked, group);
    },
    [](void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
        static_cast<WaylandKeyboard*>(data)->repeat_.configure(rate, delay);
    },
};

WaylandKeyboard::WaylandKeyboard(wl_seat* seat, EventSink& sink)
    : keyboard_(wl_seat_get_keyboard(seat)),
      sink_(sink),
      context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    if (context_ != nullptr) {
        compose_table_ = xkb_compose_table_new_from_locale(context_, compose_locale(),
                                                           XKB_COMPOSE_COMPILE_NO_FLAGS);
    }
    // The listener keeps `this`, so the object has to stay at its address for as long as the
    // wl_keyboard lives.
    wl_keyboard_add_listener(keyboard_, &kListener, this);
}

WaylandKeyboard::~WaylandKeyboard() {
    // The release request, which tells the compositor that the keyboard is no longer used, exists
    // only from a certain protocol version on; for an older one just the client's proxy can be
    // destroyed.
    if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
        wl_keyboard_release(keyboard_);
    } else {
        wl_keyboard_destroy(keyboard_);
    }
    xkb_.reset();
    xkb_compose_table_unref(compose_table_);
    xkb_context_unref(context_);
}

// Owns `fd` and closes it on every path. The new key map is put into xkb_ only once it and its
// state exist; after any failure xkb_ stays null and key() drops keys until another key map comes.
void WaylandKeyboard::take_keymap(std::uint32_t format, int fd, std::uint32_t size) {
    // Whatever comes, the old key map no longer describes the keys that follow.
    xkb_.reset();
    repeat_.stop();
    modifiers_ = {};
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0 || size > kGreatestKeymap ||
        context_ == nullptr) {
        close(fd);
        return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid without the descriptor.
    close(fd);
    if (text == MAP_FAILED) {
        return;
    }
    // The text ends with a NUL inside `size` by the protocol; strnlen keeps to the mapping if not.
    const std::size_t length = strnlen(static_cast<const char*>(text), size);
    // Built aside in a local, whose destructor frees whatever exists if a later step returns
    // early.
    auto xkb = std::make_unique<Xkb>();
    xkb->keymap =
        xkb_keymap_new_from_buffer(context_, static_cast<const char*>(text), length,
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // The compiled key map keeps no pointer into the text.
    munmap(text, size);
    if (xkb->keymap == nullptr) {
        return;
    }
    xkb->state = xkb_state_new(xkb->keymap);
    if (xkb->state == nullptr) {
        return;
    }
    // Compose is optional: without a table the pointer stays null and text_of() takes the key's
    // plain text.
    if (compose_table_ != nullptr) {
        xkb->compose = xkb_compose_state_new(compose_table_, XKB_COMPOSE_STATE_NO_FLAGS);
    }
    xkb_ = std::move(xkb);
}

// The compositor's masks are the one source of modifier state here; key presses themselves do not
// change it. Both forms, the platform's bits and X's mask, are rebuilt from nothing each time.
void WaylandKeyboard::update_modifiers(std::uint32_t depressed, std::uint32_t latched,
                                       std::uint32_t locked, std::uint32_t group) {
    if (!xkb_) {
        return;
    }
    // The group goes in as the locked layout, with the depressed and latched layouts at 0;
    // key_events() later reads the effective layout from this state.
    xkb_state_update_mask(xkb_->state, depressed, latched, locked, 0, 0, group);
    struct Bit {
        const char* name;
        Modifier bit;
    };
    static constexpr Bit kBits[] = {{XKB_MOD_NAME_SHIFT, Modifier::Shift},
                                    {XKB_MOD_NAME_CTRL, Modifier::Ctrl},
                                    {XKB_MOD_NAME_ALT, Modifier::Alt}};
    modifiers_ = {};
    for (const Bit& bit : kBits) {
        // The answer is negative when the key map has no modifier of that name, hence the test for
        // more than 0 rather than for nonzero.
        if (xkb_state_mod_name_is_active(xkb_->state, bit.name, XKB_STATE_MODS_EFFECTIVE) > 0) {
            modifiers_ |= bit.bit;
        }
    }
    // The X modifier mask that screen readers match their commands with: bit i for the i-th of
    // X's eight real modifiers, which every xkbcommon key map names as X does.
    static constexpr const char* kRealModifiers[] = {"Shift", "Lock", "Control", "Mod1",
                                                     "Mod2",  "Mod3", "Mod4",    "Mod5"};
    x_state_ = 0;
    for (std::uint32_t i = 0; i < std::size(kRealModifiers); ++i) {
        if (xkb_state_mod_name_is_active(xkb_->state, kRealModifiers[i], XKB_STATE_MODS_EFFECTIVE) >
            0) {
            // Shift and Control held together give 1 << 0 | 1 << 2, which is 5.
            x_state_ |= 1u << i;
        }
    }
}

void WaylandKeyboard::key(std::uint32_t serial, std::uint32_t key, KeyAction action) {
    // Comes before the checks, so the serial counts as the latest input even when the key itself
    // is dropped.
    sink_.input_serial(serial);
    if (!xkb_ || key > kGreatestKey) {
        return;
    }
    // For example evdev 30 (KEY_A) is key code 38.
    const std::uint32_t keycode = key + kEvdevOffset;
    if (action == KeyAction::Press) {
        // The key map says which keys repeat; modifiers usually do not.
        const bool repeats = xkb_keymap_key_repeats(xkb_->keymap, keycode) != 0;
        repeat_.press(key, repeats ? KeyRepeat::Repeats::Yes : KeyRepeat::Repeats::No,
                      steady_now());
    } else {
        repeat_.release(key);
    }
    key_events(key, action);
}

void WaylandKeyboard::repeat_due(std::chrono::milliseconds now) {
    // The due key is taken from the timer even when there is no key map to translate it with.
    if (const auto key = repeat_.take_due(now); key && xkb_) {
        key_events(*key, KeyAction::Repeat);
    }
}

// Pushes the key event first and the text after it, so the platform sees KeyDown before the Text
// it causes. Callers make sure that xkb_ is not null.
void WaylandKeyboard::key_events(std::uint32_t key, KeyAction action) {
    const bool down = action != KeyAction::Release;
    const std::uint32_t keycode = key + kEvdevOffset;
    const xkb_layout_index_t layout = xkb_state_key_get_layout(xkb_->state, keycode);
    const xkb_keysym_t* syms = nullptr;
    // Reads level 0, the symbol without Shift, so that Shift+1 is still the key '1' and not an
    // exclamation mark. A key without a valid layout is looked up in the first one.
    const int count = xkb_keymap_key_get_syms_by_level(
        xkb_->keymap, keycode, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0, &syms);
    const xkb_keysym_t unshifted = count > 0 ? syms[0] : XKB_KEY_NoSymbol;
    // A key with no virtual key gives no key event but can still type text below.
    if (const unsigned vk = virtual_key(unshifted, key)) {
        Event event;
        event.kind = down ? EventKind::KeyDown : EventKind::KeyUp;
        event.window = focus_;
        event.key = vk;
        event.modifiers = modifiers_;
        event.repeat = action == KeyAction::Repeat;
        // xkbcommon's key codes and key symbols are X's own, so a screen reader sees the same
        // key as on X11.
        event.native =
            NativeKey{keycode, xkb_state_key_get_one_sym(xkb_->state, keycode), x_state_};
        sink_.push(event);
    }
    if (down) {
        text_of(xkb_state_key_get_one_sym(xkb_->state, keycode), keycode);
    }
}

void WaylandKeyboard::text_of(xkb_keysym_t sym, std::uint32_t keycode) {
    // With Ctrl or Alt held a key is a command, not text (AltGr is not Alt to xkbcommon).
    if (!(modifiers_ & (Modifier::Ctrl | Modifier::Alt)).empty()) {
        return;
    }
    char utf8[64] = {};
    // Feeding ignores modifier keys, so pressing Shift in mid-sequence does not break it; such a
    // key takes the plain branch. With a dead acute and then e, the first press returns as
    // COMPOSING and the second is COMPOSED to é.
    if (xkb_->compose != nullptr &&
        xkb_compose_state_feed(xkb_->compose, sym) == XKB_COMPOSE_FEED_ACCEPTED) {
        switch (xkb_compose_state_get_status(xkb_->compose)) {
            case XKB_COMPOSE_COMPOSING:
                return;
            case XKB_COMPOSE_CANCELLED:
                // A key that fits no continuation ends the sequence, and neither it nor the keys
                // before it type anything.
                xkb_compose_state_reset(xkb_->compose);
                return;
            case XKB_COMPOSE_COMPOSED:
                xkb_compose_state_get_utf8(xkb_->compose, utf8, sizeof utf8);
                xkb_compose_state_reset(xkb_->compose);
                break;
            case XKB_COMPOSE_NOTHING:
                xkb_state_key_get_utf8(xkb_->state, keycode, utf8, sizeof utf8);
                break;
        }
    } else {
        xkb_state_key_get_utf8(xkb_->state, keycode, utf8, sizeof utf8);
    }
    // Control characters (Return, Tab, Backspace, Escape, Delete) are keys, not text.
    const auto first = static_cast<unsigned char>(utf8[0]);
    // Also catches keys that type nothing, since their buffer begins with NUL.
    if (first < 0x20 || first == 0x7F) {
        return;
    }
    Event event;
    event.kind = EventKind::Text;
    event.window = focus_;
    event.text = utf8;
    sink_.push(event);
}

}  // namespace plat::driver::wayland
