#include "platform/access/access_service.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/access/at_probe.h"
#include "platform/access/descriptor_watch.h"
#include "platform/access/key_strokes.h"
#include "platform/access/shown_text_layout.h"
#include "platform/access/status_watch.h"
#include "platform/access/tree_builder.h"
#include "platform/api/functions.h"
#include "platform/text/unicode.h"
#include "platform/window/introspection.h"

namespace plat::access {
namespace {

// Where the bridge's module may be: beside the executable (the build tree), then in the
// installation's private library folder.
std::vector<std::filesystem::path> module_candidates() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path folder = exe.parent_path();
    return {folder / kBridgeModuleName,
            folder / ".." / "lib" / "quorvane" / "modules" / kBridgeModuleName};
}

bool is_text(char32_t c) {
    return c >= 0x20 && c != 0x7F;
}

// Selects [start, end) of a field whose text has `size` characters, anchor at `start` and caret
// at `end`, each clamped to the text: the field's own selection message reads its positions as
// 32-bit signed values, so a larger one must never reach it.
void select_range(HWND field, std::size_t size, std::size_t start, std::size_t end) {
    SendMessage(field, EM_SETSEL, static_cast<WPARAM>(std::min(start, size)),
                static_cast<LPARAM>(std::min(end, size)));
}

struct ClipboardMessage {
    ClipboardCommand command;
    UINT message;
};

constexpr ClipboardMessage kClipboardMessages[] = {
    {ClipboardCommand::Copy, WM_COPY},
    {ClipboardCommand::Cut, WM_CUT},
    {ClipboardCommand::Paste, WM_PASTE},
};

}  // namespace

AccessService::AccessService(std::string application_name)
    : application_name_(std::move(application_name)), snapshot_(take_snapshot(application_name_)) {}

std::unique_ptr<AccessService> AccessService::start_if_requested(std::string application_name) {
    const std::optional<bool> known = accessibility_from_environment();
    if (known == false) {
        return nullptr;
    }
    std::unique_ptr<AccessService> service(new AccessService(std::move(application_name)));
    if (known == true) {
        if (!service->load_bridge()) {
            return nullptr;
        }
    } else {
        // The bus's round trip overlaps the program's start instead of delaying its window.
        service->bus_answer_ = std::async(std::launch::async, StatusWatch::open);
    }
    return service;
}

bool AccessService::bridge_ready() {
    if (bridge_) {
        return true;
    }
    if (bus_answer_.valid()) {
        take_watch();
    }
    if (!watch_ || !watch_->requested()) {
        return false;
    }
    // The bridge stays for the rest of the program's life: nothing is left to watch.
    watcher_.reset();
    watch_.reset();
    if (!load_bridge()) {
        unhook();
        return false;
    }
    return true;
}

void AccessService::take_watch() {
    watch_ = bus_answer_.get();
    if (!watch_) {
        // No session bus: nothing more to do for the rest of the program's life.
        unhook();
        return;
    }
    if (!watch_->requested()) {
        watcher_ = std::make_unique<DescriptorWatch>(watch_->descriptor(), [this] { wake(); });
    }
}

void AccessService::read_watch() {
    watcher_->stop();
    if (!watch_->read()) {
        // The session bus has gone, and with it any screen reader that could ask.
        watcher_.reset();
        watch_.reset();
        unhook();
    }
}

std::unique_ptr<AccessService> AccessService::start_with(std::string application_name,
                                                         const BridgeMaker& make_bridge) {
    std::unique_ptr<AccessService> service(new AccessService(std::move(application_name)));
    service->bridge_ = make_bridge(*service);
    if (!service->bridge_) {
        return nullptr;
    }
    return service;
}

bool AccessService::load_bridge() {
    std::string reason = "module not found";
    for (const std::filesystem::path& candidate : module_candidates()) {
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) {
            continue;
        }
        module_ = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module_) {
            reason = dlerror();
            continue;
        }
        auto create = reinterpret_cast<CreateBridgeFunction>(dlsym(module_, kCreateBridgeSymbol));
        ScreenReaderBridge* bridge = create ? create(this, &reason) : nullptr;
        if (bridge) {
            bridge_.reset(bridge);
            return true;
        }
        // The module stays loaded: the type system it registered cannot be unloaded.
        break;
    }
    std::fprintf(stderr, "%s: no screen-reader bridge: %s\n", application_name_.c_str(),
                 reason.c_str());
    return false;
}

void AccessService::unhook() {
    window::introspection::take_back_hooks(this);
}

AccessService::~AccessService() {
    unhook();
    if (bridge_) {
        sync();
        bridge_.reset();
    }
}

void AccessService::sync() {
    Snapshot next = take_snapshot(application_name_);
    const std::vector<Change> changes = changes_between(snapshot_, next);
    snapshot_ = std::move(next);
    if (!changes.empty()) {
        bridge_->publish(changes);
    }
}

std::optional<std::chrono::milliseconds> AccessService::before_wait() {
    if (!bridge_ready()) {
        if (watcher_) {
            watcher_->start();
        }
        return std::nullopt;
    }
    // Every change of the windows has happened by the time the program waits.
    sync();
    return bridge_->before_wait();
}

void AccessService::after_wait() {
    if (bridge_) {
        bridge_->after_wait();
        sync();
    } else if (watcher_) {
        read_watch();
    }
}

window::KeyFate AccessService::on_key(const driver::Event& event, std::chrono::milliseconds time) {
    if (!bridge_) {
        return window::KeyFate::Deliver;
    }
    // What the keys before this one did (a paste, typing over a selection) is announced first:
    // a screen reader finds the cause of a change in the last key it heard, and a key pressed and
    // released at once would otherwise reach it, released, before the change did.
    sync();
    const KeyStroke stroke = key_stroke(event, time);
    return bridge_->key_event(stroke) ? window::KeyFate::Consumed : window::KeyFate::Deliver;
}

void AccessService::wake() {
    // Called from another thread, only while the user-interface thread waits in the driver of
    // the desktop of the process, so the desktop and its driver exist.
    window::introspection::wake_display();
}

bool AccessService::do_action(NodeId node) {
    const AccessibleNode* target = snapshot_.find(node);
    if (!target || target->action.empty() || !target->states.has(State::Enabled) ||
        !IsWindow(node.window)) {
        return false;
    }
    // Posted, so that the screen reader has its answer before the click runs (a click may start a
    // modal loop that lasts until the user closes a dialog).
    if (node.item >= 0) {
        // A menu item: a click at its centre, in the popup's client pixels.
        const PixelRect item = target->extents;
        POINT point{item.x + item.width / 2, item.y + item.height / 2};
        ScreenToClient(node.window, &point);
        const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
        return PostMessage(node.window, WM_LBUTTONDOWN, MK_LBUTTON, at) &&
               PostMessage(node.window, WM_LBUTTONUP, 0, at);
    }
    return PostMessage(node.window, BM_CLICK, 0, 0) != FALSE;
}

bool AccessService::grab_focus(NodeId node) {
    // Only what takes the keyboard focus from the user takes it from a screen reader: a label or
    // a window given the focus would leave every key going nowhere.
    const AccessibleNode* target = snapshot_.find(node);
    if (!target || node.item >= 0 || !target->states.has(State::Focusable) ||
        !window::introspection::is_enabled(node.window)) {
        return false;
    }
    SetFocus(node.window);
    sync();
    return GetFocus() == node.window;
}

HWND AccessService::input_field(NodeId node) const {
    const AccessibleNode* target = snapshot_.find(node);
    if (!target || target->role != ControlRole::Text || !target->states.has(State::Editable) ||
        !window::introspection::is_enabled(node.window)) {
        return nullptr;
    }
    return node.window;
}

bool AccessService::replace_text(NodeId node, std::size_t start, std::size_t end,
                                 const std::string& utf8) {
    const HWND field = input_field(node);
    if (!field) {
        return false;
    }
    // Selecting the range and typing over it goes through the field's own editing: its limit,
    // its undo and its change notifications to the dialog.
    select_range(field, snapshot_.find(node)->text.size(), start, end);
    std::u32string typed = text::utf8_to_utf32(utf8);
    if (typed.empty()) {
        SendMessage(field, WM_CLEAR, 0, 0);
    }
    // The field never holds more than its limit, so the characters past it could only be
    // refused one by one: a client's string of millions would hold the program up that long.
    // One more than the limit still lets the field say that input was cut short.
    const auto limit = static_cast<std::size_t>(SendMessage(field, EM_GETLIMITTEXT, 0, 0));
    typed.resize(std::min(typed.size(), limit + 1));
    for (const char32_t c : typed) {
        if (!is_text(c) || !IsWindow(field)) {
            break;
        }
        SendMessage(field, WM_CHAR, c, 1);
    }
    sync();
    return true;
}

bool AccessService::set_selection(NodeId node, std::size_t start, std::size_t end) {
    const AccessibleNode* target = snapshot_.find(node);
    if (!target || target->role != ControlRole::Text || !IsWindow(node.window)) {
        return false;
    }
    select_range(node.window, target->text.size(), start, end);
    sync();
    return true;
}

bool AccessService::clipboard(NodeId node, ClipboardCommand command, std::size_t start,
                              std::size_t end) {
    const AccessibleNode* target = snapshot_.find(node);
    // Copying changes nothing, so a field that takes no input now may still be copied from.
    const bool readable = target && target->role == ControlRole::Text && IsWindow(node.window);
    const HWND field = command != ClipboardCommand::Copy ? input_field(node)
                       : readable                        ? node.window
                                                         : nullptr;
    if (!field) {
        return false;
    }
    const std::size_t size = target->text.size();
    const std::size_t caret = target->caret;
    const std::size_t anchor =
        caret == target->selection_start ? target->selection_end : target->selection_start;
    select_range(field, size, start, end);
    for (const ClipboardMessage& entry : kClipboardMessages) {
        if (entry.command == command) {
            SendMessage(field, entry.message, 0, 0);
        }
    }
    if (command == ClipboardCommand::Copy && IsWindow(field)) {
        select_range(field, size, anchor, caret);
    }
    sync();
    return true;
}

std::optional<TextLayout> AccessService::text_layout(NodeId node) const {
    const AccessibleNode* target = snapshot_.find(node);
    if (!target || node.item >= 0) {
        return std::nullopt;
    }
    return shown_text_layout(node.window, target->role);
}

}  // namespace plat::access
