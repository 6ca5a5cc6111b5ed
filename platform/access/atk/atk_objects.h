#pragma once

// The program's headers first: GLib's TRUE and FALSE macros would break the platform's own.
#include "platform/access/bridge_interface.h"
// Then ATK.
#include <atk/atk.h>

#include <cstring>
#include <optional>
#include <string>

namespace plat::access::atk {

class ObjectTable;

// Makes the object for a node, of the type that carries the node's interfaces: Component for
// all, Window for top-level windows, Action for buttons and menu items, Text for fields and
// labels, EditableText for fields (the roles' table in atk_objects.cpp says which). `table`
// outlives it. The caller owns the reference.
AtkObject* make_object(ObjectTable& table, NodeId id, ControlRole role);

// The node an object stands for, or null when the node is gone.
const AccessibleNode* node_of(AtkObject* object);
NodeId id_of(AtkObject* object);

// The program behind an object, or null when the object's node is gone.
ProgramSide* program_of(AtkObject* object);

// A screen point, in pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The number behind an enumeration that arrives from outside the process: atk-bridge casts the
// caller's number to ATK's enumeration whatever it is, so it is read as a number, never loaded as
// the enumeration.
template <class Enum>
int raw_value(const Enum& value) {
    static_assert(sizeof(Enum) == sizeof(int));
    int raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    return raw;
}

// Where the coordinates of type `coords` (a raw AtkCoordType) count from, on the screen: (0, 0) for
// ATK_XY_SCREEN, the top-level window's corner for ATK_XY_WINDOW, the parent's corner for
// ATK_XY_PARENT. None for a node that is gone or a type that ATK does not define (the value arrives
// from outside).
std::optional<ScreenPoint> coordinate_origin(AtkObject* object, int coords);

// The characters [start, end) of `text` (clamped to it; an end below 0 means the text's end) as
// a newly allocated UTF-8 string.
gchar* utf8_of(const std::u32string& text, gint start, gint end);

// ATK's name for a state.
AtkStateType atk_state(State state);

// After its node is gone: the object reports the defunct state and no longer reaches the table.
void mark_defunct(AtkObject* object);

}  // namespace plat::access::atk
