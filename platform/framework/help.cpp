#include "platform/framework/help.h"

#include "platform/framework/dialog.h"
#include "platform/framework/globals.h"

namespace plat::framework {
namespace {

// Where the file name begins: after the last separator of either convention.
std::size_t name_start(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

// Where the extension's dot stands in the path, or npos when the name has none.
std::size_t extension_dot(std::string_view path) {
    const std::size_t start = name_start(path);
    const std::size_t dot = path.rfind('.');
    return dot != std::string_view::npos && dot > start ? dot : std::string_view::npos;
}

HWND top_level(HWND hwnd) {
    while (hwnd != nullptr && (::GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) != 0) {
        hwnd = ::GetParent(hwnd);
    }
    return hwnd;
}

}  // namespace

std::string file_title(std::string_view path) {
    const std::size_t start = name_start(path);
    const std::size_t dot = extension_dot(path);
    return std::string(path.substr(start, dot == std::string_view::npos ? dot : dot - start));
}

std::string help_file_path(std::string_view path) {
    return std::string(path.substr(0, extension_dot(path))) + ".HLP";
}

const CDialog* dialog_holding_focus() {
    HWND window = top_level(::GetFocus());
    if (window == nullptr) {
        window = ::GetActiveWindow();
    }
    if (window == nullptr && AfxGetMainWnd() != nullptr) {
        window = AfxGetMainWnd()->m_hWnd;
    }
    return dynamic_cast<const CDialog*>(CWnd::FromHandlePermanent(window));
}

}  // namespace plat::framework
