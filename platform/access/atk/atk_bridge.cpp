// The screen-reader bridge module: ATK objects for the program's accessible tree, published on the
// accessibility bus by atk-bridge, in process and without any toolkit. As toolkits do, it
// replaces ATK's utility functions so that atk-bridge finds the application's root object and the
// toolkit's name, then starts atk-bridge, whose D-Bus traffic GLib's main context carries; the
// GlibPump serves that context on the program's user-interface thread.

#include <memory>

#include "platform/access/atk/announcer.h"
#include "platform/access/atk/atk_log_filter.h"
#include "platform/access/atk/atk_objects.h"
#include "platform/access/atk/glib_pump.h"
#include "platform/access/atk/key_listeners.h"
#include "platform/access/atk/object_table.h"
// After the program's headers (see atk_objects.h).
#include <atk-bridge.h>

namespace plat::access::atk {
namespace {

AtkObject* the_root = nullptr;

AtkObject* util_get_root() {
    return the_root;
}

const gchar* util_get_toolkit_name() {
    return "Quorvane";
}

const gchar* util_get_toolkit_version() {
    return "1.0";
}

void install_util_functions() {
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = util_get_root;
    util->get_toolkit_name = util_get_toolkit_name;
    util->get_toolkit_version = util_get_toolkit_version;
    install_key_listener_functions(util);
}

class AtkScreenReaderBridge final : public ScreenReaderBridge {
public:
    explicit AtkScreenReaderBridge(ProgramSide& program)
        : program_(program), pump_([&program] { program.wake(); }), objects_(program) {}

    // atk-bridge ends first; the objects turn defunct after it, as the table goes.
    ~AtkScreenReaderBridge() override {
        atk_bridge_adaptor_cleanup();
        the_root = nullptr;
    }

    bool start(std::string& error) {
        install_util_functions();
        install_atk_log_filter();
        the_root = objects_.object_for(NodeId{});
        if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
            error = "atk-bridge did not start (no accessibility bus)";
            return false;
        }
        return true;
    }

    void publish(const std::vector<Change>& changes) override {
        for (const Change& change : changes) {
            announce(change);
        }
        objects_.forget_gone();
    }

    std::optional<std::chrono::milliseconds> before_wait() override {
        // A screen reader that has just started listening hears which window is active and what
        // has the focus, which happened before it listened (the program's start, as a rule).
        const bool listening = has_key_listeners();
        if (listening && !listening_) {
            publish(current_focus(program_.snapshot()));
        }
        listening_ = listening;
        return pump_.before_wait();
    }
    void after_wait() override { pump_.after_wait(); }
    bool key_event(const KeyStroke& stroke) override { return deliver_key(stroke); }

private:
    void announce(const Change& change) {
        switch (change.kind) {
            case ChangeKind::WindowCreated:
                if (AtkObject* window = objects_.object_for(change.node)) {
                    const auto index = atk_object_get_index_in_parent(window);
                    g_signal_emit_by_name(the_root, "children-changed::add", index, window);
                    g_signal_emit_by_name(window, "create");
                }
                return;
            case ChangeKind::WindowDestroyed:
                if (AtkObject* window = objects_.existing(change.node)) {
                    g_signal_emit_by_name(window, "destroy");
                    g_signal_emit_by_name(the_root, "children-changed::remove", -1, window);
                }
                return;
            default:
                break;
        }
        // Events of objects that no screen reader has seen yet still matter (the focus moving to
        // a new window's control), so the object is made when needed.
        AtkObject* object = objects_.object_for(change.node);
        if (!object) {
            return;
        }
        switch (change.kind) {
            case ChangeKind::Activated:
                g_signal_emit_by_name(object, "activate");
                break;
            case ChangeKind::Deactivated:
                g_signal_emit_by_name(object, "deactivate");
                break;
            case ChangeKind::StateChanged:
                atk_object_notify_state_change(object, atk_state(change.state), change.on);
                break;
            case ChangeKind::NameChanged:
                g_object_notify(G_OBJECT(object), "accessible-name");
                break;
            case ChangeKind::TextRemoved:
            case ChangeKind::TextInserted:
                if (ATK_IS_TEXT(object)) {
                    gchar* utf8 = g_ucs4_to_utf8(
                        reinterpret_cast<const gunichar*>(change.text.data()),
                        static_cast<glong>(change.text.size()), nullptr, nullptr, nullptr);
                    g_signal_emit_by_name(
                        object,
                        change.kind == ChangeKind::TextRemoved ? "text-remove" : "text-insert",
                        static_cast<gint>(change.position), static_cast<gint>(change.text.size()),
                        utf8 ? utf8 : "");
                    g_free(utf8);
                }
                break;
            case ChangeKind::CaretMoved:
                if (ATK_IS_TEXT(object)) {
                    g_signal_emit_by_name(object, "text-caret-moved",
                                          static_cast<gint>(change.position));
                }
                break;
            case ChangeKind::SelectionChanged:
                if (ATK_IS_TEXT(object)) {
                    g_signal_emit_by_name(object, "text-selection-changed");
                }
                break;
            case ChangeKind::Announced:
                say(change);
                break;
            default:
                break;
        }
    }

    // Says the change's text through the announcer. The notification is the application's: as a
    // window's it would be presented with the window's name before it.
    void say(const Change& change) {
        gchar* utf8 =
            g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(change.text.data()),
                           static_cast<glong>(change.text.size()), nullptr, nullptr, nullptr);
        if (utf8 && *utf8) {
            announcer_.announce(the_root, utf8);
        }
        g_free(utf8);
    }

    ProgramSide& program_;
    GlibPump pump_;
    bool listening_ = false;  // atk-bridge's listeners were installed at the last wait.
    Announcer announcer_;
    ObjectTable objects_;
};

}  // namespace

}  // namespace plat::access::atk

extern "C" __attribute__((visibility("default"))) plat::access::ScreenReaderBridge*
quorvane_access_create_bridge(plat::access::ProgramSide* program, std::string* error) {
    auto bridge = std::make_unique<plat::access::atk::AtkScreenReaderBridge>(*program);
    if (!bridge->start(*error)) {
        return nullptr;
    }
    return bridge.release();
}
