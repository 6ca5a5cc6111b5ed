/*
 * Compares the driver's settings with the desktop's stored ones and, on a difference, stores the
 * new ones before any window is laid out or invalidated. Each top-level window is then handled in
 * turn, dialogs being resized before they are redrawn.
 */
#include "platform/window/settings_change.h"

#include <vector>

#include "platform/draw/scale_scope.h"
#include "platform/window/desktop.h"
#include "platform/window/dialog_relayout.h"

namespace plat::window {

void SettingsChange::apply(Desktop& desktop) {
    const driver::DesktopSettings now = driver::normalized(desktop.driver().desktop_settings());
    // A copy, so the old values remain for comparison after set_settings.
    const driver::DesktopSettings was = desktop.settings();
    if (now == was) {
        return;
    }
    desktop.set_settings(now);
    if (now.cursor_size != was.cursor_size || now.cursor_theme != was.cursor_theme) {
        desktop.driver().set_pointer_style(now.cursor_size, now.cursor_theme);
    }
    const bool text_changed = now.text_scale != was.text_scale;
    // A dialog's procedure may destroy windows while it is laid out: the list is a copy, and each
    // handle is looked up again.
    const std::vector<HWND> top_levels = desktop.top_levels();
    for (HWND top_level : top_levels) {
        Window* top = desktop.window(top_level);
        if (!top) {
            continue;
        }
        if (text_changed && top->dialog()) {
            // The relayout is called directly rather than through a message, so the window's scale
            // is set up here.
            const draw::ScaleScope scope(top->scale());
            DialogRelayout::apply_text_size(desktop, top_level);
        }
        if (desktop.window(top_level)) {
            desktop.invalidate(top_level, nullptr, Erase::Yes);
            desktop.invalidate_frame(top_level);
        }
    }
}

}  // namespace plat::window
