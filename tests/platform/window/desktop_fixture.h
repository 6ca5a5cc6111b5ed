#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "module_fixture.h"
#include "platform/api/platform.h"
#include "platform/draw/font.h"
#include "platform/driver/headless/headless_driver.h"
#include "platform/resource/dialog_template.h"
#include "platform/window/desktop.h"

namespace plat::window::test {

// Fonts of fixed metrics, so that dialog units and layouts do not depend on installed faces:
// every face is a box font whose em is the point size converted at 96 dpi times the scale in
// effect.
class TestFontLibrary final : public draw::FontLibrary {
public:
    std::shared_ptr<const draw::Font> open(const draw::FontRequest& request) override;
    std::shared_ptr<const draw::Font> ui_font() override;
};

// Each test gets a fresh desktop on a fresh headless driver (1024 x 768, work area 1024 x 728),
// with the fixture module (module_fixture.h) as the module's resources.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    Desktop& desktop() { return Desktop::instance(); }
    driver::headless::HeadlessDriver& screen() { return *driver_; }

    // Handles every message that is ready, without waiting for more. With a dialog, messages go
    // through `filter` (true consumes) and then the dialog manager first.
    void pump();
    void pump_dialog(HWND dialog, const std::function<bool(MSG&)>& filter = {});
    // Runs `steps` one per idle moment of a modal loop: each step runs when the program waits
    // for input, then the next. When they are spent the session ends (WM_QUIT).
    void script(std::vector<std::function<void()>> steps);

    // Keys through the driver, as a user types them.
    void press(unsigned key, driver::Modifiers modifiers = {}) {
        driver_->press_key(key, modifiers);
    }

private:
    TestFontLibrary fonts_;
    driver::headless::HeadlessDriver* driver_ = nullptr;
};

// A template item and a template, in code.
res::DialogItem item(WORD class_ordinal, int id, std::u16string text, DWORD style, short x, short y,
                     short cx, short cy);
res::DialogTemplate dialog_template(std::u16string caption, DWORD style,
                                    std::vector<res::DialogItem> items, short cx = 120,
                                    short cy = 80);

}  // namespace plat::window::test
