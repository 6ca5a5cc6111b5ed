/*
 * Runs a control that shows either a label or an icon, decided from the type bits of the window's
 * style whenever it matters. Messages pass through the shared dispatch to handle(), which sends
 * creation, icon changes and painting to their own methods. For a label, paint() and
 * shown_text_of() both start from look_of(), so the reported character positions rest on the same
 * alignment and prefix settings as the drawing. The icon handle is the only state kept here; text
 * and style are read from the window each time.
 */
#include "platform/window/controls/static_control.h"

#include <memory>

#include "platform/api/functions.h"
#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/icon.h"
#include "platform/draw/classic/metrics.h"
#include "platform/draw/classic/prefix_text.h"
#include "platform/draw/classic/static_text.h"
#include "platform/window/control_description.h"
#include "platform/window/controls/control_support.h"
#include "platform/window/device_context.h"

namespace plat::window::controls {
namespace {

bool is_icon(HWND window) {
    const Window* target = window_from(window);
    return target && (target->style() & SS_TYPEMASK) == SS_ICON;
}

draw::classic::TextAlign align_of(DWORD style) {
    // The mask drops the other style bits, so SS_CENTER combined with SS_NOPREFIX still centres.
    // Types without a case are left aligned.
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            return draw::classic::TextAlign::Center;
        case SS_RIGHT:
            return draw::classic::TextAlign::Right;
        default:
            return draw::classic::TextAlign::Left;
    }
}

}  // namespace

StaticControl* StaticControl::of(HWND window) {
    return ControlSupport::state_of<StaticControl>(window);
}

void StaticControl::describe(const Window& window, ControlDescription& description) {
    using namespace draw::classic;
    // An icon reports its role alone: its text is left out, since it can be a resource ordinal and
    // not words to read.
    if ((window.style() & SS_TYPEMASK) == SS_ICON) {
        description.role = ControlRole::Icon;
        return;
    }
    description.role = ControlRole::Label;
    description.focusable = false;
    const bool literal = (window.style() & SS_NOPREFIX) != 0;
    description.text = read_as(window.text(), literal ? PrefixMode::Literal : PrefixMode::Hide);
    // The layout measures every line character by character, so it is made only when the reader
    // asks for that detail.
    if (description.detail == DescribeDetail::TextLayout) {
        description.shown_text = shown_text_of(window.handle());
    }
}

draw::classic::StaticTextLook StaticControl::look_of(HWND window, const draw::Font& font) {
    using namespace draw::classic;
    // The window must exist, as the pointer is used unchecked. paint() tests for the window before
    // calling, and shown_text_of() tests for the control's state.
    const Window* target = window_from(window);
    StaticTextLook look =
        dialog_static_text(font, target->text(), ControlSupport::services_of(window).colors());
    look.align = align_of(target->style());
    look.prefix = (target->style() & SS_NOPREFIX) ? PrefixMode::Literal : PrefixMode::Underline;
    look.enabled = ControlSupport::looks_enabled(window) ? TextEnabled::Yes : TextEnabled::No;
    return look;
}

std::optional<ShownText> StaticControl::shown_text_of(HWND window) {
    if (!of(window) || is_icon(window)) {
        return std::nullopt;
    }
    const std::shared_ptr<const draw::Font> font = ControlSupport::font_of(window);
    const draw::classic::StaticTextLook look = look_of(window, *font);
    // Lines and edges count characters of the stripped text: with the prefix active, the N of
    // "&Name" is character 0, not 1.
    const std::u32string shown = draw::classic::strip_prefix(look.text, look.prefix).shown;
    const PixelRect rect = ControlSupport::client_rect(window);
    ShownText layout{{}, rect};
    for (const auto& placed : draw::classic::place_static_text(rect.width, look, shown)) {
        ShownTextLine line{placed.start, {}, placed.y, font->height()};
        const std::u32string_view text = std::u32string_view(shown).substr(placed.start);
        // Runs to the length inclusive, giving one edge more than there are characters. Three
        // characters 6 pixels wide, placed at x 10, give 10, 16, 22 and 28, the last being the
        // line's end. Each edge measures the whole text before it instead of adding up single
        // widths.
        for (std::size_t i = 0; i <= placed.length; ++i) {
            line.edges.push_back(placed.x + font->text_width(text.substr(0, i)));
        }
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

LRESULT StaticControl::procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return ControlSupport::dispatch(window, message, wparam, lparam, &StaticControl::handle);
}

LRESULT StaticControl::handle(HWND window, StaticControl& self, UINT message, WPARAM wparam,
                              LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            return create(window);
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_ERASEBKGND:
            return 1;  // The painting covers every pixel.
        case WM_PAINT:
            return paint(window);
        case WM_ENABLE:
            // The enabled state is part of the look, so a change of it needs a repaint.
            ControlSupport::invalidate(window);
            return 0;
        case STM_SETICON:
            return set_icon(window, reinterpret_cast<HICON>(wparam));
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(self.icon_);
        default:
            break;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

LRESULT StaticControl::create(HWND window) {
    if (!is_icon(window)) {
        return 0;
    }
    const std::optional<WORD> ordinal = window_from(window)->text_ordinal();
    // Without an ordinal the control starts with no icon and keeps its size until STM_SETICON
    // brings one.
    if (ordinal) {
        set_icon(window, LoadIcon(GetModuleHandle(nullptr), MAKEINTRESOURCE(*ordinal)));
    }
    return 0;
}

LRESULT StaticControl::set_icon(HWND window, HICON icon) {
    StaticControl* self = of(window);
    // The replaced handle goes back to the sender of STM_SETICON and is not destroyed here.
    const HICON previous = self->icon_;
    self->icon_ = icon;
    // A null icon clears the picture but keeps the size. A text control stores the handle too, yet
    // is neither resized nor made to draw it.
    if (icon && is_icon(window)) {
        const int size = draw::classic::metrics().icon;
        const PixelRect bounds = window_from(window)->bounds();
        MoveWindow(window, bounds.x, bounds.y, size, size, TRUE);
    }
    ControlSupport::invalidate(window, true);
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT StaticControl::paint(HWND window) {
    PAINTSTRUCT paint{};
    // BeginPaint and EndPaint run even when there is nothing to draw on, because the pair marks
    // the window as painted; otherwise WM_PAINT would keep coming.
    const HDC dc = BeginPaint(window, &paint);
    draw::Canvas* canvas = canvas_of(dc);
    const Window* target = window_from(window);
    if (canvas && target) {
        const PixelRect rect = ControlSupport::client_rect(window);
        if (is_icon(window)) {
            // The face goes down first because WM_ERASEBKGND draws nothing. When no image is found
            // for the icon, this plain face is all that shows.
            canvas->fill(rect, ControlSupport::services_of(window).colors().face);
            const int size = draw::classic::metrics().icon;
            if (const draw::Surface* image =
                    ControlSupport::services_of(window).icon_image(of(window)->icon_, size)) {
                draw::classic::paint_icon(*canvas, 0, 0, size, *image);
            }
        } else {
            const std::shared_ptr<const draw::Font> font = ControlSupport::font_of(window);
            draw::classic::paint_static_text(*canvas, rect, look_of(window, *font));
        }
    }
    EndPaint(window, &paint);
    return 0;
}

}  // namespace plat::window::controls
