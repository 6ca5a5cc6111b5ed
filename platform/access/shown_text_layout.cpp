/*
 * Copies the text layout that the window's description reports into the form text_layout.h works
 * on, line by line, for text fields and labels only.
 */
#include "platform/access/shown_text_layout.h"

#include "platform/window/introspection.h"

namespace plat::access {

std::optional<TextLayout> shown_text_layout(HWND window, ControlRole role) {
    if (role != ControlRole::Text && role != ControlRole::Label) {
        return std::nullopt;
    }
    const std::optional<window::ControlDescription> described =
        window::introspection::describe(window, window::DescribeDetail::TextLayout);
    // A layout without lines is still returned; none means that no layout was reported.
    if (!described || !described->shown_text) {
        return std::nullopt;
    }
    TextLayout layout;
    layout.view = described->shown_text->view;
    for (const window::ShownTextLine& shown : described->shown_text->lines) {
        layout.lines.push_back(ShownLine{shown.start, shown.edges, shown.top, shown.height});
    }
    return layout;
}

}  // namespace plat::access
