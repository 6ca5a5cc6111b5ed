/*
 * Gives window tests a desktop on a headless driver with fonts of fixed metrics, and the means to
 * drive it. SetUp hands the driver to the desktop and keeps a plain pointer for pressing keys and
 * setting idle hooks. The two pump methods drain what is already queued, while script supplies
 * work to loops that wait for input. The free functions build dialog templates in memory.
 */
#include "desktop_fixture.h"

#include "platform/draw/box_font.h"
#include "platform/draw/display_scale.h"

namespace plat::window::test {

std::shared_ptr<const draw::Font> TestFontLibrary::open(const draw::FontRequest& request) {
    // Only the size and the text scale of the request count; the face name is not looked at.
    return std::make_shared<draw::BoxFont>(
        draw::pixel_size_for_points(request.point_size, request.text_scale));
}

std::shared_ptr<const draw::Font> TestFontLibrary::ui_font() {
    return std::make_shared<draw::BoxFont>(draw::scaled(12));
}

void DesktopTest::SetUp() {
    auto driver = std::make_unique<driver::headless::HeadlessDriver>();
    // The pointer has to be taken before the move, which hands ownership to the desktop.
    driver_ = driver.get();
    Desktop::init(std::move(driver), fonts_).set_module_resources(&fixture_module());
}

void DesktopTest::TearDown() {
    // The desktop is a global instance, so it would otherwise carry over into the next test. This
    // runs while fonts_, which the desktop was given, still exists.
    Desktop::reset();
}

void DesktopTest::pump() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message is consumed here, and whatever is queued behind it stays there.
        if (message.message == WM_QUIT) {
            break;
        }
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

void DesktopTest::pump_dialog(HWND dialog, const std::function<bool(MSG&)>& filter) {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            break;
        }
        if (filter && filter(message)) {
            continue;
        }
        // When IsDialogMessage returns true it has already processed the message, so dispatching
        // it again would deliver it twice.
        if (!IsDialogMessage(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
}

void DesktopTest::script(std::vector<std::function<void()>> steps) {
    // The hook runs after this call has returned, so it shares ownership of the steps and of the
    // position.
    auto remaining = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
    auto next = std::make_shared<std::size_t>(0);
    driver_->set_idle_hook([remaining, next]() {
        // The position advances before the step is called, so a step that enters a modal loop of
        // its own is followed there by the next step and not by itself.
        if (*next >= remaining->size()) {
            return false;
        }
        (*remaining)[(*next)++]();
        return true;
    });
}

res::DialogItem item(WORD class_ordinal, int id, std::u16string text, DWORD style, short x, short y,
                     short cx, short cy) {
    res::DialogItem out;
    out.window_class = class_ordinal;
    // An id of -1 is stored as 0xFFFFFFFF.
    out.id = static_cast<std::uint32_t>(id);
    out.text = std::move(text);
    out.style = style | WS_CHILD | WS_VISIBLE;
    out.x = x;
    out.y = y;
    out.cx = cx;
    out.cy = cy;
    return out;
}

res::DialogTemplate dialog_template(std::u16string caption, DWORD style,
                                    std::vector<res::DialogItem> items, short cx, short cy) {
    res::DialogTemplate out;
    out.style = style;
    out.caption = std::move(caption);
    out.cx = cx;
    out.cy = cy;
    // Nine points at 96 dpi make an em of 12 pixels at scale 1, the same as ui_font().
    out.point_size = 9;
    out.face = u"MS UI Gothic";
    out.items = std::move(items);
    return out;
}

}  // namespace plat::window::test
