#include "platform/window/desktop.h"

#include <cassert>

#include "platform/draw/display_scale.h"
#include "platform/window/device_context.h"
#include "platform/window/dialog_manager.h"

namespace plat::window {
namespace {

// The desktop of the process: the one state of the window platform that is not the desktop's.
// Constant-initialised, so it is null before any code of the process runs.
constinit std::unique_ptr<Desktop> the_desktop;

}  // namespace

Desktop::Desktop(std::unique_ptr<driver::Driver> driver, draw::FontLibrary& fonts)
    : driver_(std::move(driver)), fonts_(&fonts), settings_(driver_->desktop_settings()) {
    driver_->set_pointer_style(settings_.cursor_size, settings_.cursor_theme);
}

const draw::classic::Colors& Desktop::colors() const {
    switch (settings_.contrast) {
        case driver::Contrast::HighLight:
            return draw::classic::colors(draw::classic::Scheme::HighContrastLight);
        case driver::Contrast::HighDark:
            return draw::classic::colors(draw::classic::Scheme::HighContrastDark);
        case driver::Contrast::Normal:
            break;
    }
    return draw::classic::colors(draw::classic::Scheme::Classic);
}

std::shared_ptr<const draw::Font> Desktop::open_font(draw::FontRequest request) {
    request.text_scale = settings_.text_scale;
    return fonts_->open(request);
}

std::shared_ptr<const draw::Font> Desktop::ui_font() {
    // The library keeps its own face at the text size 1 ready for every paint.
    if (settings_.text_scale == 1.0) {
        return fonts_->ui_font();
    }
    return open_font(draw::ui_font_request());
}

Desktop::~Desktop() {
    // The scale belongs to the display that this desktop's driver opened.
    draw::forget_display_scale();
}

void Desktop::destroy_all() {
    // Windows are destroyed as a program would see it (WM_DESTROY and WM_NCDESTROY) while the
    // desktop is still installed, so that their procedures can still call the platform.
    while (!top_levels_.empty()) {
        destroy_window(top_levels_.back());
    }
    graveyard_.clear();
}

Desktop& Desktop::install(std::unique_ptr<driver::Driver> driver, draw::FontLibrary& fonts) {
    reset();
    the_desktop.reset(new Desktop(std::move(driver), fonts));
    DialogManager::register_dialog_class(the_desktop->classes_);
    DialogFocus& dialog_focus = the_desktop->extension<DialogFocus>();
    dialog_focus.listen_to(*the_desktop);
    the_desktop->add_observer(dialog_focus);
    return *the_desktop;
}

DesktopExtension& Desktop::extension_of(std::type_index type,
                                        std::unique_ptr<DesktopExtension> (*make)()) {
    for (const auto& [key, state] : extensions_) {
        if (key == type) {
            return *state;
        }
    }
    extensions_.emplace_back(type, make());
    return *extensions_.back().second;
}

void Desktop::reset() {
    std::unique_ptr<Desktop>& desktop = the_desktop;
    if (desktop) {
        desktop->destroy_all();
        desktop.reset();
    }
}

bool Desktop::exists() {
    return the_desktop != nullptr;
}

Desktop& Desktop::instance() {
    assert(the_desktop && "a desktop exists");
    return *the_desktop;
}

Desktop* Desktop::current() {
    return the_desktop.get();
}

Desktop::StateChange::~StateChange() {
    if (--desktop_.changing_ == 0) {
        desktop_.activation_.check_invariants();
    }
}

HWND Desktop::activate(HWND handle, WORD how) {
    const StateChange change(*this);
    return activation_.activate(handle, how);
}

void Desktop::deactivate(HWND top_level, HWND next) {
    const StateChange change(*this);
    activation_.deactivate(top_level, next);
}

HWND Desktop::set_focus(HWND handle) {
    const StateChange change(*this);
    return activation_.set_focus(handle);
}

HWND Desktop::set_capture(HWND handle) {
    const StateChange change(*this);
    return activation_.set_capture(handle);
}

void Desktop::release_capture() {
    const StateChange change(*this);
    activation_.release_capture();
}

Window* window_from(HWND handle) {
    const Desktop* desktop = Desktop::current();
    return desktop ? desktop->window(handle) : nullptr;
}

}  // namespace plat::window
