/*
 * Turns nodes of the program's accessibility snapshot into ATK objects. An object keeps just its
 * table and its node's id, so a call from ATK first looks the node up in the current snapshot and
 * answers from what it finds there, or with a neutral value when the node is gone. Requests that
 * change something, such as focus, clicks, caret and selection, go on to the program behind the
 * table. The role a node has when its object is made picks the GObject type, and with it the ATK
 * interfaces the object carries. The table calls make_object first and mark_defunct at the end of
 * the node's life.
 */
#include "platform/access/atk/atk_objects.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/access/atk/atk_editable_text.h"
#include "platform/access/atk/atk_text_attributes.h"
#include "platform/access/atk/atk_text_reading.h"
#include "platform/access/atk/object_table.h"

// GObject types are declared with GLib's C macros; this file keeps them in one place.

namespace plat::access::atk {
namespace {

// The instance that GObject allocates, zero-filled and without running C++ constructors or
// destructors. So the fields have to make sense as zeros, and accessible_finalize has to free the
// strings. `parent` must stay first, because GObject and self() treat a pointer to one as a
// pointer to the other.
struct QvAccessible {
    AtkObject parent;
    ObjectTable* table;
    NodeId id;
    bool defunct;
    gchar* name;         // The last name handed out: valid until the next call.
    gchar* key_binding;  // Likewise for the action's key.
};

struct QvAccessibleClass {
    AtkObjectClass parent_class;
};

// Takes interface pointers such as AtkText* as well, since in GObject those point at the instance
// itself. The cast checks nothing.
QvAccessible* self(gpointer object) {
    return reinterpret_cast<QvAccessible*>(object);
}

// Looks the node up anew by id on each call. Null covers both an object marked defunct and an id
// that the snapshot no longer holds, and callers rely on a non-null result before they use the
// table.
const AccessibleNode* node(gpointer object) {
    QvAccessible* accessible = self(object);
    if (accessible->defunct || !accessible->table) {
        return nullptr;
    }
    return accessible->table->program().snapshot().find(accessible->id);
}

// `index` is a position in the snapshot's node list, not an id, and is not checked. The caller
// must already have a live node, as the table is used without a test. The result is borrowed:
// ref_child adds a reference of its own before handing it out.
AtkObject* object_at(gpointer object, std::size_t index) {
    const Snapshot& snapshot = self(object)->table->program().snapshot();
    return self(object)->table->object_for(snapshot.nodes[index].id);
}

// --- AtkObject ------------------------------------------------------------------------------

// What an object of a role can do beyond AtkComponent, which every object carries: the ATK
// interfaces of its type (type_for).
enum class Interfaces {
    None,
    Window,        // AtkWindow: top-level windows.
    Action,        // AtkAction: what can be clicked.
    Text,          // AtkText: labels.
    EditableText,  // AtkText and AtkEditableText: fields.
};

// Each role of the program's tree once: the role screen readers hear and the interfaces of its
// object.
struct RoleMap {
    ControlRole role;
    AtkRole atk;
    Interfaces interfaces;
};

// A popup menu is a menu, as toolkits' popup menus are: screen readers say "menu" as the focus
// enters one, and say nothing for a popup menu.
constexpr RoleMap kRoles[] = {
    {ControlRole::Application, ATK_ROLE_APPLICATION, Interfaces::None},
    {ControlRole::Frame, ATK_ROLE_FRAME, Interfaces::Window},
    {ControlRole::Dialog, ATK_ROLE_DIALOG, Interfaces::Window},
    {ControlRole::Alert, ATK_ROLE_ALERT, Interfaces::Window},
    {ControlRole::PopupMenu, ATK_ROLE_MENU, Interfaces::Window},
    {ControlRole::MenuItem, ATK_ROLE_MENU_ITEM, Interfaces::Action},
    {ControlRole::Separator, ATK_ROLE_SEPARATOR, Interfaces::None},
    {ControlRole::Label, ATK_ROLE_LABEL, Interfaces::Text},
    {ControlRole::Text, ATK_ROLE_ENTRY, Interfaces::EditableText},
    {ControlRole::PushButton, ATK_ROLE_PUSH_BUTTON, Interfaces::Action},
    {ControlRole::Icon, ATK_ROLE_ICON, Interfaces::None},
    {ControlRole::Unknown, ATK_ROLE_UNKNOWN, Interfaces::None},
};

// role_map falls back to the last row, so a row added after Unknown would give unlisted roles that
// row's role and interfaces.
static_assert(kRoles[std::size(kRoles) - 1].role == ControlRole::Unknown);

// The role's row; a role without one has Unknown's, the last.
const RoleMap& role_map(ControlRole role) {
    for (const RoleMap& entry : kRoles) {
        if (entry.role == role) {
            return entry;
        }
    }
    return kRoles[std::size(kRoles) - 1];
}

struct StateMap {
    State state;
    AtkStateType atk;
};

// A state without a row here is left out of an object's state set, and atk_state answers
// ATK_STATE_INVALID for it.
constexpr StateMap kStates[] = {
    {State::Enabled, ATK_STATE_ENABLED},       {State::Sensitive, ATK_STATE_SENSITIVE},
    {State::Focusable, ATK_STATE_FOCUSABLE},   {State::Focused, ATK_STATE_FOCUSED},
    {State::Editable, ATK_STATE_EDITABLE},     {State::SingleLine, ATK_STATE_SINGLE_LINE},
    {State::Default, ATK_STATE_DEFAULT},       {State::Active, ATK_STATE_ACTIVE},
    {State::Showing, ATK_STATE_SHOWING},       {State::Visible, ATK_STATE_VISIBLE},
    {State::Selectable, ATK_STATE_SELECTABLE}, {State::Selected, ATK_STATE_SELECTED},
    {State::Modal, ATK_STATE_MODAL},
};

// ATK's callers do not free the name, so the object owns the copy and replaces it on each call. A
// node that is gone has an empty name, not a null one.
const gchar* get_name(AtkObject* object) {
    const AccessibleNode* n = node(object);
    g_free(self(object)->name);
    self(object)->name = g_strdup(n ? n->name.c_str() : "");
    return self(object)->name;
}

// The parent is an optional index, so the test asks whether there is one at all: index 0 counts as
// a parent. The reference stays with the table, as ATK expects of this call.
AtkObject* get_parent(AtkObject* object) {
    const AccessibleNode* n = node(object);
    return n && n->parent ? object_at(object, *n->parent) : nullptr;
}

gint get_n_children(AtkObject* object) {
    const AccessibleNode* n = node(object);
    return n ? static_cast<gint>(n->children.size()) : 0;
}

// The index comes from the caller and is checked at both ends before the cast to an unsigned type.
// The caller owns the reference it gets.
AtkObject* ref_child(AtkObject* object, gint index) {
    const AccessibleNode* n = node(object);
    if (!n || index < 0 || static_cast<std::size_t>(index) >= n->children.size()) {
        return nullptr;
    }
    AtkObject* child = object_at(object, n->children[static_cast<std::size_t>(index)]);
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint get_index_in_parent(AtkObject* object) {
    const AccessibleNode* n = node(object);
    if (!n || !n->parent) {
        return -1;
    }
    const Snapshot& snapshot = self(object)->table->program().snapshot();
    // Children are stored as indexes into the snapshot's nodes, so the ids behind them are
    // compared. With children {4, 7, 9}, the node at index 7 is child 1.
    const auto& siblings = snapshot.nodes[*n->parent].children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (snapshot.nodes[siblings[i]].id == n->id) {
            return static_cast<gint>(i);
        }
    }
    return -1;
}

AtkRole get_role(AtkObject* object) {
    const AccessibleNode* n = node(object);
    return role_map(n ? n->role : ControlRole::Unknown).atk;
}

AtkStateSet* ref_state_set(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    const AccessibleNode* n = node(object);
    // A node that is gone reports the defunct state alone, as nothing else about it is known any
    // more.
    if (!n) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    for (const StateMap& entry : kStates) {
        if (n->states.has(entry.state)) {
            atk_state_set_add_state(set, entry.atk);
        }
    }
    return set;
}

// Uses the table unchecked, so it may be called only for a live node, as ref_relation_set does. A
// target that has no object adds no relation.
void add_relation(AtkObject* object, AtkRelationSet* set, const std::optional<NodeId>& target,
                  AtkRelationType type) {
    if (!target) {
        return;
    }
    if (AtkObject* other = self(object)->table->object_for(*target)) {
        AtkRelation* relation = atk_relation_new(&other, 1, type);
        atk_relation_set_add(set, relation);
        // The set took its own reference when the relation was added, so the one from
        // atk_relation_new is dropped here.
        g_object_unref(relation);
    }
}

AtkRelationSet* ref_relation_set(AtkObject* object) {
    AtkRelationSet* set = atk_relation_set_new();
    if (const AccessibleNode* n = node(object)) {
        add_relation(object, set, n->labelled_by, ATK_RELATION_LABELLED_BY);
        add_relation(object, set, n->label_for, ATK_RELATION_LABEL_FOR);
    }
    return set;
}

// --- AtkComponent ---------------------------------------------------------------------------

void get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                 AtkCoordType coords) {
    const AccessibleNode* n = node(component);
    const std::optional<ScreenPoint> origin =
        coordinate_origin(ATK_OBJECT(component), raw_value(coords));
    // Node extents are in screen pixels, so the origin is subtracted from the position and the
    // size stays as it is. With a window at (100, 50), a node at (130, 90) is at (30, 40) in
    // window coordinates. All four values are -1 when the node is gone or the coordinate type is
    // unknown.
    if (!n || !origin) {
        *x = *y = *width = *height = -1;
        return;
    }
    *x = n->extents.x - origin->x;
    *y = n->extents.y - origin->y;
    *width = n->extents.width;
    *height = n->extents.height;
}

gboolean grab_focus(AtkComponent* component) {
    return node(component) && self(component)->table->program().grab_focus(self(component)->id);
}

AtkLayer get_layer(AtkComponent* component) {
    const AccessibleNode* n = node(component);
    // Tested before the parent, because a popup menu directly below node 0 would otherwise be
    // reported in the window layer.
    if (n && (n->role == ControlRole::PopupMenu || n->role == ControlRole::MenuItem)) {
        return ATK_LAYER_POPUP;
    }
    // Node 0 is the application, and its children are the top-level windows. An absent parent does
    // not compare equal to 0, so the application itself lands in the widget layer.
    return n && n->parent == std::size_t{0} ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

void component_init(gpointer interface, gpointer) {
    auto* iface = static_cast<AtkComponentIface*>(interface);
    iface->get_extents = get_extents;
    iface->grab_focus = grab_focus;
    iface->get_layer = get_layer;
}

// --- AtkAction ------------------------------------------------------------------------------

gint get_n_actions(AtkAction* action) {
    // An object has one action at most, and an empty action text on the node means none. The other
    // action calls, except get_keybinding, use this count as their test.
    const AccessibleNode* n = node(action);
    return n && !n->action.empty() ? 1 : 0;
}

// A count of 1 also proves that the node is live, so the table is there when the right-hand side
// runs.
gboolean do_action(AtkAction* action, gint index) {
    return index == 0 && get_n_actions(action) == 1 &&
           self(action)->table->program().do_action(self(action)->id);
}

const gchar* get_action_name(AtkAction* action, gint index) {
    return index == 0 && get_n_actions(action) == 1 ? "click" : nullptr;
}

const gchar* get_action_description(AtkAction* action, gint index) {
    return index == 0 && get_n_actions(action) == 1 ? "" : nullptr;
}

// Goes by the node alone, not by the action count, so a live node without a key yields an empty
// string. The object owns the copy, as it does for the name.
const gchar* get_keybinding(AtkAction* action, gint index) {
    const AccessibleNode* n = node(action);
    if (index != 0 || !n) {
        return nullptr;
    }
    g_free(self(action)->key_binding);
    self(action)->key_binding = g_strdup(n->key_binding.c_str());
    return self(action)->key_binding;
}

void action_init(gpointer interface, gpointer) {
    auto* iface = static_cast<AtkActionIface*>(interface);
    iface->get_n_actions = get_n_actions;
    iface->do_action = do_action;
    iface->get_name = get_action_name;
    iface->get_localized_name = get_action_name;
    iface->get_description = get_action_description;
    iface->get_keybinding = get_keybinding;
}

// --- AtkText --------------------------------------------------------------------------------

const std::u32string& text_of(gpointer object) {
    // Static because the function returns a reference, which has to outlive the call even when
    // there is no node.
    static const std::u32string empty;
    const AccessibleNode* n = node(object);
    return n ? n->text : empty;
}

gchar* get_text(AtkText* text, gint start, gint end) {
    return utf8_of(text_of(text), start, end);
}

gint get_character_count(AtkText* text) {
    return static_cast<gint>(text_of(text).size());
}

// The offset just past the last character is outside the text too and yields 0.
gunichar get_character_at_offset(AtkText* text, gint offset) {
    const std::u32string& t = text_of(text);
    return offset >= 0 && static_cast<std::size_t>(offset) < t.size() ? t[offset] : 0;
}

// Labels have no caret and answer -1, which remove_selection takes as its sign to refuse.
gint get_caret_offset(AtkText* text) {
    const AccessibleNode* n = node(text);
    return n && n->role == ControlRole::Text ? static_cast<gint>(n->caret) : -1;
}

// Moves the caret by setting an empty selection at the offset. Negative offsets are refused before
// the cast, which would turn -1 into a huge position.
gboolean set_caret_offset(AtkText* text, gint offset) {
    ProgramSide* program = program_of(ATK_OBJECT(text));
    return program && offset >= 0 &&
           program->set_selection(self(text)->id, static_cast<std::size_t>(offset),
                                  static_cast<std::size_t>(offset));
}

// A node holds one selection at most, and equal ends mean that nothing is selected.
gint get_n_selections(AtkText* text) {
    const AccessibleNode* n = node(text);
    return n && n->selection_start != n->selection_end ? 1 : 0;
}

// Both offsets are written on every path, 0 and 0 when there is no selection. The returned string
// is new and belongs to the caller.
gchar* get_selection(AtkText* text, gint index, gint* start, gint* end) {
    const AccessibleNode* n = node(text);
    if (index != 0 || !n || n->selection_start == n->selection_end) {
        *start = *end = 0;
        return nullptr;
    }
    *start = static_cast<gint>(n->selection_start);
    *end = static_cast<gint>(n->selection_end);
    return utf8_of(n->text, *start, *end);
}

gboolean set_selection(AtkText* text, gint index, gint start, gint end) {
    ProgramSide* program = program_of(ATK_OBJECT(text));
    return program && index == 0 && start >= 0 && end >= 0 &&
           program->set_selection(self(text)->id, static_cast<std::size_t>(start),
                                  static_cast<std::size_t>(end));
}

// Refuses while something is selected, since setting a second selection would replace the first
// instead of adding to it.
gboolean add_selection(AtkText* text, gint start, gint end) {
    return get_n_selections(text) == 0 && set_selection(text, 0, start, end);
}

// Collapses the selection onto the caret and leaves the text alone: with 2 to 6 selected and the
// caret at 6, the selection becomes 6 to 6.
gboolean remove_selection(AtkText* text, gint index) {
    const gint caret = get_caret_offset(text);
    return index == 0 && caret >= 0 && set_caret_offset(text, caret);
}

// Serves labels and fields alike, so the functions above must cope with a node that cannot be
// edited. The last two calls fill the slots for reading by unit, geometry and attributes.
void text_init(gpointer interface, gpointer) {
    auto* iface = static_cast<AtkTextIface*>(interface);
    iface->get_text = get_text;
    iface->get_character_count = get_character_count;
    iface->get_character_at_offset = get_character_at_offset;
    iface->get_caret_offset = get_caret_offset;
    iface->set_caret_offset = set_caret_offset;
    iface->get_n_selections = get_n_selections;
    iface->get_selection = get_selection;
    iface->set_selection = set_selection;
    iface->add_selection = add_selection;
    iface->remove_selection = remove_selection;
    add_text_reading(iface);
    add_text_attributes(iface);
}

// AtkWindow consists of signals, so there is no method to fill in.
void window_init(gpointer, gpointer) {}

// --- Types ----------------------------------------------------------------------------------

void accessible_finalize(GObject* object) {
    g_free(self(object)->name);
    g_free(self(object)->key_binding);
    // Chains up to ATK's finalize, which releases what AtkObject itself holds. It comes last
    // because the instance must not be touched afterwards. The parent class is named outright,
    // since accessible_type derives directly from AtkObject.
    G_OBJECT_CLASS(g_type_class_peek(ATK_TYPE_OBJECT))->finalize(object);
}

// The subtypes register no class initializer of their own: GObject copies the parent's class
// structure into theirs, so these methods reach them as well.
void accessible_class_init(gpointer klass, gpointer) {
    G_OBJECT_CLASS(klass)->finalize = accessible_finalize;
    AtkObjectClass* atk_class = ATK_OBJECT_CLASS(klass);
    atk_class->get_name = get_name;
    atk_class->get_parent = get_parent;
    atk_class->get_n_children = get_n_children;
    atk_class->ref_child = ref_child;
    atk_class->get_index_in_parent = get_index_in_parent;
    atk_class->get_role = get_role;
    atk_class->ref_state_set = ref_state_set;
    atk_class->ref_relation_set = ref_relation_set;
}

GType accessible_type() {
    // A type name can be registered only once per process, and the static's initializer runs just
    // once. AtkComponent is added to this base type so that the subtypes inherit it.
    static const GType type = [] {
        const GType t = g_type_register_static_simple(
            ATK_TYPE_OBJECT, "QuorvaneAccessible", sizeof(QvAccessibleClass), accessible_class_init,
            sizeof(QvAccessible), nullptr, GTypeFlags{});
        const GInterfaceInfo component{component_init, nullptr, nullptr};
        g_type_add_interface_static(t, ATK_TYPE_COMPONENT, &component);
        return t;
    }();
    return type;
}

// A subtype of the accessible type with the given interfaces.
struct Interface {
    GType (*type)();
    GInterfaceInitFunc init;
};

// Adds interfaces but no fields, hence the same instance and class sizes as the base type. It must
// run once per name, which the statics in type_for see to.
GType subtype(const char* name, std::initializer_list<Interface> interfaces) {
    const GType t =
        g_type_register_static_simple(accessible_type(), name, sizeof(QvAccessibleClass), nullptr,
                                      sizeof(QvAccessible), nullptr, GTypeFlags{});
    for (const Interface& i : interfaces) {
        const GInterfaceInfo info{i.init, nullptr, nullptr};
        g_type_add_interface_static(t, i.type(), &info);
    }
    return t;
}

GType type_for(ControlRole role) {
    // The first call registers all four subtypes, whatever role it asks for. MenuItem, for one,
    // maps to Action and so to the clickable type, while a role without interfaces gets the base
    // type.
    static const GType window = subtype("QuorvaneWindow", {{atk_window_get_type, window_init}});
    static const GType clickable =
        subtype("QuorvaneClickable", {{atk_action_get_type, action_init}});
    static const GType label = subtype("QuorvaneLabel", {{atk_text_get_type, text_init}});
    static const GType field =
        subtype("QuorvaneField",
                {{atk_text_get_type, text_init}, {atk_editable_text_get_type, editable_text_init}});
    switch (role_map(role).interfaces) {
        case Interfaces::Window:
            return window;
        case Interfaces::Action:
            return clickable;
        case Interfaces::Text:
            return label;
        case Interfaces::EditableText:
            return field;
        case Interfaces::None:
            break;
    }
    return accessible_type();
}

}  // namespace

AtkStateType atk_state(State state) {
    for (const StateMap& entry : kStates) {
        if (entry.state == state) {
            return entry.atk;
        }
    }
    return ATK_STATE_INVALID;
}

AtkObject* make_object(ObjectTable& table, NodeId id, ControlRole role) {
    auto* object = static_cast<QvAccessible*>(g_object_new(type_for(role), nullptr));
    // Until the table is set, the zero-filled pointer makes node() treat the object as one whose
    // node is gone.
    object->table = &table;
    object->id = id;
    atk_object_initialize(ATK_OBJECT(object), nullptr);
    return ATK_OBJECT(object);
}

const AccessibleNode* node_of(AtkObject* object) {
    return node(object);
}

ProgramSide* program_of(AtkObject* object) {
    return node(object) ? &self(object)->table->program() : nullptr;
}

std::optional<ScreenPoint> coordinate_origin(AtkObject* object, int coords) {
    const AccessibleNode* n = node(object);
    if (!n) {
        return std::nullopt;
    }
    const Snapshot& snapshot = self(object)->table->program().snapshot();
    const AccessibleNode* origin = nullptr;
    switch (coords) {
        case ATK_XY_SCREEN:
            return ScreenPoint{};
        case ATK_XY_WINDOW:
            // The top-level window: the ancestor whose parent is the application.
            origin = n;
            // Climbs until the parent is node 0, the application. For the application itself,
            // which has no parent, the loop ends at once and the origin is its own corner.
            while (origin->parent && *origin->parent != 0) {
                origin = &snapshot.nodes[*origin->parent];
            }
            break;
        case ATK_XY_PARENT:
            // A node without a parent counts from its own corner, so its position comes out as (0,
            // 0).
            origin = n->parent ? &snapshot.nodes[*n->parent] : n;
            break;
        default:
            return std::nullopt;
    }
    return ScreenPoint{origin->extents.x, origin->extents.y};
}

// Positions are code points.
gchar* utf8_of(const std::u32string& text, gint start, gint end) {
    const auto size = static_cast<gint>(text.size());
    start = std::clamp(start, 0, size);
    // `start` is clamped first and then bounds `end`, so the length below cannot be negative,
    // which GLib would read as "up to a zero character". In a text of 5, (2, -1) gives 2 to 5, (4,
    // 2) gives the empty 4 to 4, and (3, 9) gives 3 to 5.
    end = end < 0 ? size : std::clamp(end, start, size);
    return g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(text.data()) + start, end - start,
                          nullptr, nullptr, nullptr);
}

// Reads the id without looking for the node, so it still answers after the object is defunct.
NodeId id_of(AtkObject* object) {
    return self(object)->id;
}

void mark_defunct(AtkObject* object) {
    // Clients may hold references to the object for longer than its node lives. With the flag set
    // and the table cleared, node() returns null from now on, and the calls above fall back to
    // their answers for a missing node.
    self(object)->defunct = true;
    self(object)->table = nullptr;
}

}  // namespace plat::access::atk
