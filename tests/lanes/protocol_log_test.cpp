// The protocol log's reader on logs written as libwayland writes them: windows made, owned,
// drawn at a fractional scale, focused and destroyed, object ids reused, and lines that are not
// the protocol's.

#include "tests/lanes/protocol_log.h"

#include <gtest/gtest.h>

namespace quorvane::test {
namespace {

// A calculator at scale 1.5 (a 425x359 buffer shown at 283x239), then a dialog it owns, marked
// modal through gtk_shell1, that takes the keyboard, closes, and whose ids a third window reuses,
// marked modal through xdg-dialog-v1.
constexpr const char* kLog =
    R"([1.000]  -> wl_registry@2.bind(10, "wp_fractional_scale_manager_v1", 1, new id [unknown]@9)
[1.001] zxdg_output_v1@8.logical_position(0, 0)
[1.002] zxdg_output_v1@8.logical_size(1024, 768)
[1.003] zxdg_output_v1@12.logical_position(1024, 0)
[1.004] zxdg_output_v1@12.logical_size(1024, 768)
[1.010]  -> wl_compositor@4.create_surface(new id wl_surface@30)
[1.011]  -> xdg_wm_base@7.get_xdg_surface(new id xdg_surface@31, wl_surface@30)
[1.012]  -> xdg_surface@31.get_toplevel(new id xdg_toplevel@32)
[1.013]  -> xdg_toplevel@32.set_app_id("Quorvane")
[1.014]  -> xdg_toplevel@32.set_title("Quorvane")
[1.015]  -> wp_fractional_scale_manager_v1@9.get_fractional_scale(new id wp_fractional_scale_v1@33, wl_surface@30)
[1.016] wp_fractional_scale_v1@33.preferred_scale(180)
[1.017]  -> wp_viewporter@10.get_viewport(new id wp_viewport@34, wl_surface@30)
[1.018]  -> xdg_surface@31.set_window_geometry(0, 0, 283, 239)
[1.019]  -> wl_shm_pool@35.create_buffer(new id wl_buffer@36, 0, 425, 359, 1700, 1)
[1.020]  -> wl_surface@30.attach(wl_buffer@36, 0, 0)
[1.021]  -> wp_viewport@34.set_destination(283, 239)
[1.022]  -> wl_surface@30.commit()
Quorvane: a line of the program's own, with a (parenthesis) and an @
[2.010]  -> wl_compositor@4.create_surface(new id wl_surface@40)
[2.011]  -> xdg_wm_base@7.get_xdg_surface(new id xdg_surface@41, wl_surface@40)
[2.012]  -> xdg_surface@41.get_toplevel(new id xdg_toplevel@42)
[2.013]  -> xdg_toplevel@42.set_title("バージョン情報, Quorvane")
[2.014]  -> xdg_toplevel@42.set_parent(xdg_toplevel@32)
[2.015]  -> gtk_shell1@11.get_gtk_surface(new id gtk_surface1@44, wl_surface@40)
[2.015]  -> gtk_surface1@44.set_modal()
[2.015]  -> wl_shm_pool@35.create_buffer(new id wl_buffer@43, 0, 200, 100, 800, 1)
[2.016]  -> wl_surface@40.attach(wl_buffer@43, 0, 0)
[2.017]  -> wl_surface@40.commit()
[2.018] wl_keyboard@20.enter(5, wl_surface@40, array[0])
[3.000]  -> xdg_toplevel@42.destroy()
[3.001]  -> xdg_surface@41.destroy()
[3.002]  -> wl_surface@40.destroy()
[3.003] wl_keyboard@20.enter(6, wl_surface@30, array[0])
[3.010]  -> wl_compositor@4.create_surface(new id wl_surface@40)
[3.011]  -> xdg_wm_base@7.get_xdg_surface(new id xdg_surface@41, wl_surface@40)
[3.012]  -> xdg_surface@41.get_toplevel(new id xdg_toplevel@42)
[3.013]  -> xdg_toplevel@42.set_title("third")
[3.013]  -> xdg_wm_dialog_v1@13.get_xdg_dialog(new id xdg_dialog_v1@45, xdg_toplevel@42)
[3.013]  -> xdg_dialog_v1@45.set_modal()
[3.014]  -> wl_surface@40.attach(wl_buffer@43, 0, 0)
[3.015]  -> wl_surface@40.commit()
[3.016] xdg_toplevel@32.close()
[3.017]  -> xdg_toplevel@42.set_title("cut off)";

// The checks read the state after the whole log, not step by step, so each expected value is what
// is left once later lines have overwritten or cleared earlier ones.
TEST(ProtocolLogTest, FollowsWindowsThroughReusedIds) {
    const ProtocolState state = ProtocolLog::parse(kLog);
    // Three get_toplevel lines make three windows, though the last two share the id 42. The
    // destroyed one keeps its entry, so the indexes 0 to 2 below follow the order of making; the
    // assertion stops the test before they could run past the end.
    ASSERT_EQ(state.windows.size(), 3u);
    EXPECT_TRUE(state.fractional_scale);
    ASSERT_EQ(state.outputs.size(), 2u);
    // Objects 8 and 12 each announce a position and a size, which have to be paired by object id;
    // the second output starts where the first, 1024 wide, ends.
    EXPECT_EQ(state.outputs[1].x, 1024);
    EXPECT_EQ(state.outputs[1].size, (Size{1024, 768}));

    const LoggedWindow& calculator = state.windows[0];
    EXPECT_EQ(calculator.serial, 1u);
    EXPECT_EQ(calculator.title, "Quorvane");
    EXPECT_EQ(calculator.app_id, "Quorvane");
    // The size comes from the create_buffer line (offset 0, then 425 and 359, then a stride of
    // 1700), since attach names only the buffer's id.
    EXPECT_EQ(calculator.buffer, (Size{425, 359}));
    EXPECT_EQ(calculator.viewport, (Size{283, 239}));
    EXPECT_EQ(calculator.logical_size(), (Size{283, 239}));
    // 180 / 120 = 1.5, the scale at which 283x239 logical pixels need about 425x359 in the buffer.
    EXPECT_EQ(calculator.preferred_scale_120, 180);
    // The buffer is not of the geometry's size (425x359 against 283x239) and the buffer scale
    // stays 1, so this rests on the viewport.
    EXPECT_TRUE(calculator.presented());
    EXPECT_TRUE(calculator.has_keyboard);  // Given back when the dialog went.
    EXPECT_TRUE(calculator.close_requested);
    EXPECT_FALSE(calculator.modal);

    const LoggedWindow& about = state.windows[1];
    EXPECT_EQ(about.title, "バージョン情報, Quorvane");  // A comma inside the quotes.
    // set_parent names the protocol id 32; the expected value is the serial of the window that
    // held that id.
    EXPECT_EQ(about.parent, 1u);
    EXPECT_TRUE(about.modal);  // Through mutter's gtk_surface1.
    EXPECT_TRUE(about.destroyed);
    EXPECT_FALSE(about.shown());
    // The log has no wl_keyboard.leave line, so the flag has to fall without one.
    EXPECT_FALSE(about.has_keyboard);

    // The reused ids belong to the new window; the line still being written is not read.
    const LoggedWindow& third = state.windows[2];
    // The raw string ends at the first parenthesis followed by a quote, so the log's last line
    // stops after "cut off" with no newline. Were it read, it would replace this title.
    EXPECT_EQ(third.title, "third");
    // The earlier set_parent also named id 42; a parent kept by id alone would show up here as 1.
    EXPECT_EQ(third.parent, 0u);
    EXPECT_TRUE(third.modal);  // Through xdg-dialog-v1.
    EXPECT_TRUE(third.shown());
    // Buffer 43 was created once, before the second window was destroyed, and is attached again
    // here: a buffer's size must outlive the window that first used it.
    EXPECT_EQ(third.buffer, (Size{200, 100}));
}

TEST(ProtocolLogTest, ABufferOfAnotherSizeThanTheGeometryIsNotPresented) {
    const ProtocolState state = ProtocolLog::parse(
        R"([1]  -> xdg_wm_base@7.get_xdg_surface(new id xdg_surface@31, wl_surface@30)
[2]  -> xdg_surface@31.get_toplevel(new id xdg_toplevel@32)
[3]  -> xdg_surface@31.set_window_geometry(0, 0, 283, 239)
[4]  -> wl_shm_pool@35.create_buffer(new id wl_buffer@36, 0, 100, 100, 400, 1)
[5]  -> wl_surface@30.attach(wl_buffer@36, 0, 0)
[6]  -> wl_surface@30.commit()
)");
    ASSERT_EQ(state.windows.size(), 1u);
    EXPECT_TRUE(state.windows[0].shown());
    // With no viewport and a buffer scale of 1, only equal sizes would count, and 100x100 is not
    // 283x239.
    EXPECT_FALSE(state.windows[0].presented());
    EXPECT_FALSE(state.fractional_scale);
}

TEST(ProtocolLogTest, MalformedLinesReadAsNothing) {
    // Each text ends in a newline, so none is skipped merely as a line still being written: the
    // bad id, empty names, absent arguments or reversed parentheses themselves have to yield no
    // window.
    for (const char* text :
         {"[1] xdg_surface@x.get_toplevel(new id xdg_toplevel@32)\n", "[1] @.(\n", "[1]\n", "\n",
          "[1]  -> xdg_surface@31.get_toplevel()\n", "[1] wl_surface@30.attach)(\n"}) {
        EXPECT_TRUE(ProtocolLog::parse(text).windows.empty()) << text;
    }
}

}  // namespace
}  // namespace quorvane::test
