#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/access/accessible_node.h"
#include "platform/access/text_layout.h"
#include "platform/access/tree_changes.h"

// The boundary between the program and the screen-reader bridge, which lives in a module of its
// own (ATK, atk-bridge and GLib) that the program loads only when assistive technology asks for
// it. The module calls nothing of the program but these interfaces, so it needs none of the
// program's symbols. Both sides run on the user-interface thread except where a function says
// otherwise.
namespace plat::access {

// A key press or release as screen readers know it: X's terms, whatever the display.
struct KeyStroke {
    bool press = true;
    std::uint32_t symbol = 0;  // The X keysym.
    std::uint32_t code = 0;    // The hardware key code (X keycode), 0 when the display gave none.
    std::uint32_t state = 0;   // The X modifier mask.
    std::uint32_t time = 0;    // Milliseconds, on the desktop's clock.
    // The character typed when it is printable, else the key's name ("Return"), else empty.
    std::string text;
};

// A field's clipboard commands, as its edit menu gives them.
enum class ClipboardCommand { Copy, Cut, Paste };

// What the bridge asks of the program. Every call that changes something acts as the user would
// (a click, typing, a focus move), and the snapshot is up to date again when it returns.
class ProgramSide {
public:
    virtual ~ProgramSide() = default;
    // The tree as it is now.
    virtual const Snapshot& snapshot() const = 0;
    // False when the node has no such action or cannot take it now (disabled, gone).
    virtual bool do_action(NodeId node) = 0;
    // Moves the keyboard focus to a control that can take it (focusable and taking input now);
    // false for anything else, which keeps the focus where it was.
    virtual bool grab_focus(NodeId node) = 0;
    // Fields: replaces the text from `start` to `end` (code points, clamped) with `utf8`, as
    // selecting that range and typing would.
    virtual bool replace_text(NodeId node, std::size_t start, std::size_t end,
                              const std::string& utf8) = 0;
    // Fields: selects from `start` to `end`, the caret at `end`.
    virtual bool set_selection(NodeId node, std::size_t start, std::size_t end) = 0;
    // Fields: Copy and Cut take the characters [start, end), Paste replaces them with the
    // clipboard's text (code points, clamped), through the field's own command, so its limit
    // and notifications apply. Copy leaves the selection as it was.
    virtual bool clipboard(NodeId node, ClipboardCommand command, std::size_t start,
                           std::size_t end) = 0;
    // Fields and labels: where their characters are shown now, in screen pixels; none for any
    // other node.
    virtual std::optional<TextLayout> text_layout(NodeId node) const = 0;
    // Any thread: makes the user-interface thread's wait return soon.
    virtual void wake() = 0;
};

// What the program asks of the bridge.
class ScreenReaderBridge {
public:
    virtual ~ScreenReaderBridge() = default;
    // The snapshot changed; these are the events to announce, in order.
    virtual void publish(const std::vector<Change>& changes) = 0;
    // Around each wait of the user-interface thread: serve what is pending, then say how long the
    // wait may last; after it, serve what arrived.
    virtual std::optional<std::chrono::milliseconds> before_wait() = 0;
    virtual void after_wait() = 0;
    // Before the program sees a key: true when assistive technology takes it for itself.
    virtual bool key_event(const KeyStroke& stroke) = 0;
};

// The module's one entry point, looked up by name: starts the bridge for `program` (which outlives
// it), or gives null and a one-line reason in `error`.
using CreateBridgeFunction = ScreenReaderBridge* (*)(ProgramSide* program, std::string* error);
inline constexpr const char* kCreateBridgeSymbol = "quorvane_access_create_bridge";
inline constexpr const char* kBridgeModuleName = "libquorvane-access.so";

}  // namespace plat::access
