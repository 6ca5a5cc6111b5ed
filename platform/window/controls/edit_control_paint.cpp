#include <algorithm>
#include <vector>

#include "platform/api/functions.h"
#include "platform/draw/classic/edit_field.h"
#include "platform/window/controls/control_support.h"
#include "platform/window/controls/edit_control.h"
#include "platform/window/device_context.h"

// Painting the field: only the characters that the field shows are handed to the painter, with
// their positions from the buffer's layout, so a paint costs the same however long the text is.

namespace plat::window::controls {
namespace {

// The visible part of the text: characters [first, last), with the composition spliced in at the
// caret when the caret lies among them, and where each shown character begins.
struct VisibleRun {
    std::size_t first = 0;
    std::size_t last = 0;
    int origin = 0;          // The shown x of character `first`.
    std::vector<int> edges;  // Relative to `origin`.
};

VisibleRun visible_run(const EditBuffer& buffer, int width, const AdvanceCache& advance) {
    VisibleRun run;
    const int left = buffer.scroll();
    run.first = buffer.shown_index_at_or_before(left);
    // One character more than fills the field, so the last one shows in part.
    run.last = std::min(buffer.text().size(), buffer.shown_index_at_or_before(left + width) + 1);
    run.origin = buffer.shown_x_of(run.first);
    const std::size_t caret = buffer.caret();
    const bool splice = caret >= run.first && caret <= run.last;
    for (std::size_t i = run.first; i <= run.last; ++i) {
        if (splice && i == caret) {
            // The composition's characters, then the character at the caret after them.
            int x = buffer.x_of(caret) - run.origin;
            for (const char32_t c : buffer.composition()) {
                run.edges.push_back(x);
                x += advance(c);
            }
            run.edges.push_back(x);
            continue;
        }
        run.edges.push_back(buffer.shown_x_of(i) - run.origin);
    }
    return run;
}

// An index of the text as an index of the run's characters, clamped to them.
std::size_t in_run(std::size_t index, const VisibleRun& run) {
    return std::clamp(index, run.first, run.last) - run.first;
}

}  // namespace

LRESULT EditControl::paint(HWND window, EditControl& self) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    if (draw::Canvas* canvas = canvas_of(dc)) {
        sync_layout(window, self);
        const std::shared_ptr<const draw::Font> font = ControlSupport::font_of(window);
        const EditBuffer& buffer = self.buffer_;
        const PixelRect rect = ControlSupport::client_rect(window);
        const int width = draw::classic::edit_text_area(rect, *font).width;
        const VisibleRun run = visible_run(buffer, width, self.advances_);
        const std::u32string_view text =
            std::u32string_view(buffer.text()).substr(run.first, run.last - run.first);
        const std::size_t caret = buffer.caret();
        const bool caret_in_run = caret >= run.first && caret <= run.last;
        using namespace draw::classic;
        // Without the focus the field hides its selection and caret.
        const bool focused = self.focused_;
        const EditLook look{
            *font,
            ControlSupport::services_of(window).colors(),
            text,
            buffer.scroll() - run.origin,
            focused ? in_run(buffer.selection_start(), run) : 0,
            focused ? in_run(buffer.selection_end(), run) : 0,
            focused ? std::optional<std::size_t>(in_run(caret, run)) : std::nullopt,
            ControlSupport::looks_enabled(window) ? EditEnabled::Yes : EditEnabled::No,
            caret_in_run ? std::u32string_view(buffer.composition()) : std::u32string_view(),
            caret_in_run && self.blink_.shown(),
            run.edges,
        };
        paint_edit(*canvas, rect, look);
    }
    EndPaint(window, &paint);
    return 0;
}

}  // namespace plat::window::controls
