// Calls the accessible objects' entry points as atk-bridge calls them for any client of the
// session's accessibility bus, with arbitrary offsets, lengths, coordinates, indexes and strings:
// text reading, character boxes, editing, the clipboard, text selections, components, actions
// and the tree itself, on the calculator dialog on the headless display. Every call must answer
// or refuse, never read or write outside what it was given, and never crash.
//
// Each input is a run of calls: a byte choosing the call, a byte choosing the object (any node of
// the tree, counted modulo its size), then the call's numbers and strings as the input provides
// them. After each call the program handles what the call posted (a click) and the tree is read
// again, as between two calls over the bus.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/access/access_service.h"
#include "platform/api/functions.h"
#include "platform/draw/font.h"
#include "platform/driver/headless/headless_driver.h"
#include "platform/window/desktop.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "tests/platform/access/silent_bridge.h"
// After the program's headers (see atk_objects.h).
#include "platform/access/atk/object_table.h"

namespace {

using plat::access::AccessService;
using plat::access::NodeId;
using plat::access::atk::ObjectTable;

// The calculator's controls without the program's handlers: every command is swallowed, so the
// dialog stays as it is whatever is clicked.
INT_PTR calculator_procedure(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG || message == WM_COMMAND ? TRUE : FALSE;
}

struct Session {
    std::unique_ptr<AccessService> service;
    std::unique_ptr<ObjectTable> objects;
    HWND dialog = nullptr;
};

// Made once, by LLVMFuzzerInitialize, and kept for the process's life.
Session* the_session = nullptr;

// Handles what the calls posted, then reads the tree again.
void settle(Session& s) {
    MSG message{};
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    s.service->after_wait();
}

// Every input starts from the same dialog: the fields as the program shows them first, the focus
// on OK and the fee label's own text.
void reset(Session& s) {
    SetWindowText(GetDlgItem(s.dialog, IDC_POWER), "");
    SetWindowText(GetDlgItem(s.dialog, IDC_MINUTES), "");
    SetWindowText(GetDlgItem(s.dialog, IDC_PRICE), "26");
    SetWindowText(GetDlgItem(s.dialog, IDC_FEE), "\x97\xbf\x8b\xe0");  // "料金" in code page 932.
    SetFocus(GetDlgItem(s.dialog, IDOK));
    settle(s);
}

// A string exactly as long as its bytes and its NUL, so that reading past it is caught.
std::vector<char> exact_string(FuzzedDataProvider& input) {
    const std::string bytes = input.ConsumeRandomLengthString(64);
    std::vector<char> out(bytes.begin(), bytes.end());
    out.push_back('\0');
    return out;
}

void free_string(gchar* text) {
    g_free(text);
}

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
void read_text(AtkObject* object, FuzzedDataProvider& input) {
    AtkText* text = ATK_TEXT(object);
    const gint offset = input.ConsumeIntegral<gint>();
    // Values in the enumerations' range, defined by ATK or not (see raw_value).
    const auto boundary = static_cast<AtkTextBoundary>(input.ConsumeIntegralInRange(0, 7));
    const auto granularity = static_cast<AtkTextGranularity>(input.ConsumeIntegralInRange(0, 7));
    gint start = 0;
    gint end = 0;
    switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0:
            free_string(atk_text_get_text(text, offset, input.ConsumeIntegral<gint>()));
            break;
        case 1:
            free_string(atk_text_get_text_at_offset(text, offset, boundary, &start, &end));
            break;
        case 2:
            free_string(atk_text_get_text_before_offset(text, offset, boundary, &start, &end));
            break;
        case 3:
            free_string(atk_text_get_text_after_offset(text, offset, boundary, &start, &end));
            break;
        case 4:
            free_string(atk_text_get_string_at_offset(text, offset, granularity, &start, &end));
            break;
        default:
            atk_text_get_character_at_offset(text, offset);
            atk_text_get_character_count(text);
            atk_text_get_caret_offset(text);
            break;
    }
}
G_GNUC_END_IGNORE_DEPRECATIONS

void locate_text(AtkObject* object, FuzzedDataProvider& input) {
    AtkText* text = ATK_TEXT(object);
    const auto coords = static_cast<AtkCoordType>(input.ConsumeIntegralInRange(0, 3));
    const gint a = input.ConsumeIntegral<gint>();
    const gint b = input.ConsumeIntegral<gint>();
    gint x = 0;
    gint y = 0;
    gint width = 0;
    gint height = 0;
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            atk_text_get_character_extents(text, a, &x, &y, &width, &height, coords);
            break;
        case 1: {
            // Straight to the object: ATK's own entry point refuses reversed ranges itself.
            AtkTextRectangle rect{};
            ATK_TEXT_GET_IFACE(text)->get_range_extents(text, a, b, coords, &rect);
            break;
        }
        default:
            atk_text_get_offset_at_point(text, a, b, coords);
            break;
    }
}

void select_text(AtkObject* object, FuzzedDataProvider& input) {
    AtkText* text = ATK_TEXT(object);
    const gint index = input.ConsumeIntegral<gint>();
    const gint a = input.ConsumeIntegral<gint>();
    const gint b = input.ConsumeIntegral<gint>();
    gint start = 0;
    gint end = 0;
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0:
            atk_text_set_caret_offset(text, a);
            break;
        case 1:
            atk_text_set_selection(text, index, a, b);
            break;
        case 2:
            atk_text_add_selection(text, a, b);
            break;
        case 3:
            atk_text_remove_selection(text, index);
            break;
        default:
            free_string(atk_text_get_selection(text, index, &start, &end));
            atk_text_get_n_selections(text);
            break;
    }
}

void edit_text(AtkObject* object, FuzzedDataProvider& input) {
    AtkEditableText* text = ATK_EDITABLE_TEXT(object);
    const gint a = input.ConsumeIntegral<gint>();
    const gint b = input.ConsumeIntegral<gint>();
    std::vector<char> string = exact_string(input);
    switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0: {
            gint position = a;
            atk_editable_text_insert_text(text, string.data(), b, &position);
            break;
        }
        case 1:
            atk_editable_text_set_text_contents(text, string.data());
            break;
        case 2:
            atk_editable_text_delete_text(text, a, b);
            break;
        case 3:
            atk_editable_text_copy_text(text, a, b);
            break;
        case 4:
            atk_editable_text_cut_text(text, a, b);
            break;
        default:
            atk_editable_text_paste_text(text, a);
            break;
    }
}

void use_component(AtkObject* object, FuzzedDataProvider& input) {
    AtkComponent* component = ATK_COMPONENT(object);
    const auto coords = static_cast<AtkCoordType>(input.ConsumeIntegralInRange(0, 3));
    const gint x = input.ConsumeIntegral<gint>();
    const gint y = input.ConsumeIntegral<gint>();
    gint out[4] = {};
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            atk_component_get_extents(component, &out[0], &out[1], &out[2], &out[3], coords);
            break;
        case 1:
            atk_component_grab_focus(component);
            break;
        case 2:
            atk_component_contains(component, x, y, coords);
            break;
        default:
            if (AtkObject* found = atk_component_ref_accessible_at_point(component, x, y, coords)) {
                g_object_unref(found);
            }
            atk_component_get_layer(component);
            break;
    }
}

void use_action(AtkObject* object, FuzzedDataProvider& input) {
    AtkAction* action = ATK_ACTION(object);
    const gint index = input.ConsumeIntegral<gint>();
    atk_action_get_n_actions(action);
    atk_action_get_name(action, index);
    atk_action_get_keybinding(action, index);
    atk_action_get_description(action, index);
    if (input.ConsumeBool()) {
        atk_action_do_action(action, index);
    }
}

void use_object(AtkObject* object, FuzzedDataProvider& input) {
    const gint index = input.ConsumeIntegral<gint>();
    if (AtkObject* child = atk_object_ref_accessible_child(object, index)) {
        g_object_unref(child);
    }
    atk_object_get_name(object);
    atk_object_get_parent(object);
    atk_object_get_index_in_parent(object);
    atk_object_get_n_accessible_children(object);
    g_object_unref(atk_object_ref_state_set(object));
    g_object_unref(atk_object_ref_relation_set(object));
}

// The calls an input chooses from, by number, each with the interface it needs of the object
// (none: any object will do). The seeds of make_seeds.py count on these numbers.
struct Call {
    GType (*interface)();
    void (*run)(AtkObject*, FuzzedDataProvider&);
};

const Call kCalls[] = {
    {atk_text_get_type, read_text},          {atk_text_get_type, read_text},
    {atk_text_get_type, locate_text},        {atk_text_get_type, select_text},
    {atk_editable_text_get_type, edit_text}, {atk_component_get_type, use_component},
    {atk_action_get_type, use_action},       {nullptr, use_object},
};

void call_once(Session& s, FuzzedDataProvider& input) {
    const auto call = input.ConsumeIntegralInRange<std::size_t>(0, std::size(kCalls));
    const auto& nodes = s.service->snapshot().nodes;
    const NodeId id = nodes[input.ConsumeIntegral<std::uint8_t>() % nodes.size()].id;
    AtkObject* object = s.objects->object_for(id);
    if (call == std::size(kCalls)) {
        // Not a call over the bus: a new text for the fee label, so that labels of many lines
        // and characters of every kind are read and located too.
        const std::vector<char> text = exact_string(input);
        SetWindowText(GetDlgItem(s.dialog, IDC_FEE), text.data());
    } else if (const Call& chosen = kCalls[call];
               !chosen.interface || G_TYPE_CHECK_INSTANCE_TYPE(object, chosen.interface())) {
        chosen.run(object, input);
    }
    settle(s);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::window::Desktop& desktop =
        plat::window::Desktop::init(std::make_unique<plat::driver::headless::HeadlessDriver>(),
                                    plat::draw::FontLibrary::instance());
    desktop.set_module_resources(&quorvane::res::program_resources());
    the_session = new Session;
    Session& s = *the_session;
    s.dialog = CreateDialogParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_CALCULATOR), nullptr,
                                 calculator_procedure, 0);
    ShowWindow(s.dialog, SW_SHOW);
    s.service = AccessService::start_with("Quorvane", [](plat::access::ProgramSide&) {
        return std::make_unique<plat::access::test::SilentBridge>();
    });
    desktop.set_hooks(s.service->hooks());
    s.objects = std::make_unique<ObjectTable>(*s.service);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& s = *the_session;
    reset(s);
    FuzzedDataProvider input(data, size);
    while (input.remaining_bytes() > 0) {
        call_once(s, input);
    }
    return 0;
}
