#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/api/functions.h"
#include "platform/draw/classic/metrics.h"
#include "platform/resource/icon_loader.h"
#include "platform/resource/string_table.h"
#include "platform/text/code_page_932.h"
#include "platform/text/unicode.h"
#include "platform/window/desktop.h"
#include "platform/window/module_handle.h"

// The module, its resources, the common controls and help.

using plat::window::Desktop;
using plat::window::module_handle;

namespace {

bool is_our_module(HINSTANCE instance) {
    return !instance || instance == module_handle();
}

std::string executable_path() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

HINSTANCE GetModuleHandle(LPCSTR name) {
    return name ? nullptr : module_handle();
}

DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size) {
    if (!is_our_module(module) || !buffer || size == 0) {
        return 0;
    }
    const std::string narrow = plat::text::to_cp932(plat::text::utf8_to_utf32(executable_path()));
    // As the platform does: a path that does not fit is cut to size - 1 and terminated.
    const std::size_t length = plat::text::cp932_fit(narrow, size - 1);
    std::memcpy(buffer, narrow.data(), length);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int buffer_size) {
    if (!buffer || buffer_size <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    const Desktop* const desktop = Desktop::current();
    const plat::res::ResourceFile* const resources =
        desktop ? desktop->module_resources() : nullptr;
    if (!is_our_module(instance) || id > 0xFFFF || !resources) {
        return 0;
    }
    auto loaded = plat::res::load_string(*resources, static_cast<std::uint16_t>(id));
    if (!loaded || !loaded.value()) {
        return 0;
    }
    const std::string narrow = plat::text::to_cp932(plat::text::utf16_to_utf32(*loaded.value()));
    const std::size_t length =
        plat::text::cp932_fit(narrow, static_cast<std::size_t>(buffer_size) - 1);
    std::memcpy(buffer, narrow.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    Desktop* const desktop = Desktop::current();
    if (!is_our_module(instance) || !name || !IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const auto id = static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(name));
    if (!desktop || !desktop->module_resources()) {
        return nullptr;
    }
    plat::window::IconStore& icons = desktop->icons();
    // One handle per icon group, as shared icons are: loading it again gives the same handle.
    const plat::res::ResourceFile& file = *desktop->module_resources();
    if (const HICON known = icons.shared(&file, id)) {
        return known;
    }
    std::vector<plat::draw::Surface> images;
    for (int size :
         {plat::draw::classic::metrics().small_icon, plat::draw::classic::metrics().icon}) {
        auto image = plat::res::load_icon(file, id, size);
        if (!image) {
            continue;
        }
        plat::draw::Surface surface(image.value().width, image.value().height, 0);
        surface.pixels = image.value().rgba;
        images.push_back(std::move(surface));
    }
    const HICON icon = icons.add(std::move(images));
    if (icon) {
        icons.remember_shared(&file, id, icon);
    }
    return icon;
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* request) {
    // The predefined control classes are always registered; the request only has to be sound.
    return request && request->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

BOOL WinHelp(HWND owner, LPCSTR help_file, UINT command, ULONG_PTR data) {
    Desktop* const desktop = Desktop::current();
    if (desktop) {
        desktop->help_log().record({owner, help_file ? help_file : "", command, data});
    }
    return FALSE;
}
