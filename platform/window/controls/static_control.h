#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/api/types.h"
#include "platform/draw/classic/static_text.h"
#include "platform/window/control_description.h"
#include "platform/window/window_extra.h"

namespace plat::window {
class Window;
}  // namespace plat::window

namespace plat::window::controls {

// The window class "Static": a text on the dialog face (left, centred or right aligned, wrapped
// at words, clipped to the control, "&" marking the access key unless SS_NOPREFIX), or with
// SS_ICON an icon. An icon control's template text is the ordinal of an icon group of the
// module's resources; it shows the icon at the system icon size and resizes itself to it,
// keeping its top-left corner.
class StaticControl : public WindowExtra {
public:
    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Says what the window is and shows, for the readers of the desktop.
    static void describe(const Window& window, ControlDescription& description);

private:
    static StaticControl* of(HWND window);
    // Where the control shows its text (the text without its access-key marks), in client
    // pixels: each line, top to bottom, with the x of the left edge of each of its characters and
    // of its end; the view is the client area. Lines below the client area are clipped away but
    // keep their places. None for an icon or a window of another class.
    static std::optional<ShownText> shown_text_of(HWND window);
    static LRESULT handle(HWND window, StaticControl& self, UINT message, WPARAM wparam,
                          LPARAM lparam);
    static LRESULT create(HWND window);
    static LRESULT set_icon(HWND window, HICON icon);
    static LRESULT paint(HWND window);
    static draw::classic::StaticTextLook look_of(HWND window, const draw::Font& font);

    HICON icon_ = nullptr;
};

}  // namespace plat::window::controls
