// A stand-in for the program in the start-up benchmark: one window of the display's driver showing
// the calculator's look, drawn with the classic painters and the dialog font found through
// fontconfig. Runs until the window is closed or the process is told to quit.
#include <cstdio>
#include <string>

#include "platform/draw/canvas.h"
#include "platform/draw/classic/button.h"
#include "platform/draw/classic/colors.h"
#include "platform/draw/classic/edit_field.h"
#include "platform/draw/classic/frame.h"
#include "platform/draw/classic/message_icon.h"
#include "platform/draw/classic/static_text.h"
#include "platform/draw/font.h"
#include "platform/driver/display_choice.h"

namespace {

using namespace plat::draw;
using namespace plat::draw::classic;
using plat::PixelRect;

// A static text and its rectangle in dialog units, which paint_dialog converts to pixels.
struct Label {
    int x, y, w, h;
    std::u32string_view text;
};

// The calculator's frame: caption, system menu, minimise box, modal frame.
constexpr FrameStyle kCalculatorFrame{.frame = FrameKind::Modal,
                                      .caption = true,
                                      .system_menu = true,
                                      .minimize_box = true,
                                      .maximize_box = false};

// Paints a dialog of `client` size laid out in dialog units of the font.
Surface paint_dialog(PixelRect window, const Font& font, const Font& caption, const Surface& icon) {
    // The same style sizes the window in main, so the frame painted here leaves the client area
    // that was asked for there.
    const FrameStyle style = kCalculatorFrame;
    const FrameLayout layout = compute_frame_layout(window, style);
    // The image starts out in the face colour, so the client area between the controls needs no
    // painting of its own.
    Surface image(window.width, window.height, colors().face);
    Canvas canvas(image, PixelRect{0, 0, window.width, window.height}, 0, 0);
    paint_window_frame(
        canvas, PixelRect{0, 0, window.width, window.height},
        FrameLook{.font = caption, .title = U"Quorvane", .style = style, .small_icon = &icon});
    // The controls are painted through a canvas cut to the client area, so their positions carry
    // no frame offset.
    Canvas client = canvas.sub(layout.client);
    const int bw = font.average_char_width();
    const int bh = font.height();
    // A horizontal unit is a quarter of the average character width, a vertical one an eighth of
    // the font height. Multiplying before dividing keeps the precision: with a width of 6, 7 units
    // give 42 / 4 = 10 pixels, where dividing first would give 7.
    const auto du = [&](int x, int y, int w, int h) {
        return PixelRect{x * bw / 4, y * bh / 8, w * bw / 4, h * bh / 8};
    };
    const Label labels[] = {{7, 7, 57, 8, U"消費電力(W)"},
                            {7, 31, 50, 8, U"利用時間(分)"},
                            {7, 55, 46, 8, U"電気代金(円)"},
                            {7, 97, 77, 8, U"1kWhあたりの値段(円)"},
                            {69, 54, 48, 8, U"料金"}};
    for (const Label& l : labels) {
        paint_static_text(client, du(l.x, l.y, l.w, l.h),
                          dialog_static_text(font, l.text, colors()));
    }
    paint_edit(client, du(69, 7, 48, 14), EditLook{.font = font});
    paint_edit(client, du(69, 29, 48, 14), EditLook{.font = font});
    paint_edit(client, du(86, 92, 30, 14), EditLook{.font = font, .text = U"26"});
    paint_push_button(client, du(66, 70, 50, 16),
                      ButtonLook{.font = font,
                                 .text = U"OK",
                                 .is_default = ButtonDefault::Yes,
                                 .focus = ButtonFocus::Yes});
    return image;
}

}  // namespace

// The window's size depends on the dialog font, so the fonts are opened before the bounds are
// computed and the window is created. After that a single image serves every present.
int main() {
    auto created = plat::driver::open_display();
    if (!created) {
        std::fprintf(stderr, "painted_window: %s\n", created.error().message.c_str());
        return 1;
    }
    // This only borrows the driver; created must stay alive as long as it is used.
    auto& driver = *created.value();
    FontRequest request;
    request.face = u"ＭＳ Ｐ明朝";
    request.point_size = 11;
    const auto font = FontLibrary::instance().open(request);
    const auto caption = FontLibrary::instance().caption_font();
    const Surface icon = message_icon_image(MessageIcon::Information, 16);

    const FrameStyle style = kCalculatorFrame;
    // The client area is 123 by 114 dialog units, converted as in paint_dialog: a font 6 wide and
    // 12 high gives 184 by 171 pixels. The style then adds the frame around it, and the position
    // is replaced below.
    PixelRect bounds = window_rect_for_client(
        PixelRect{0, 0, 123 * font->average_char_width() / 4, 114 * font->height() / 8}, style);
    const PixelRect work = driver.work_area(PixelRect{0, 0, 1, 1});
    // Half of the spare space goes on each side: a window 283 wide in a work area 1920 wide starts
    // 818 pixels from its left edge.
    bounds.x = work.x + (work.width - bounds.width) / 2;
    bounds.y = work.y + (work.height - bounds.height) / 2;

    // As the platform does: the window is shown once laid out, then painted.
    const Surface window_icon = message_icon_image(MessageIcon::Information, 32);
    plat::driver::WindowSpec wanted;
    wanted.bounds = bounds;
    wanted.title = "Quorvane";
    // The specification holds only a pointer, so window_icon has to outlive the create_window
    // call.
    wanted.icon = &window_icon;
    const auto native = driver.create_window(wanted);
    if (!native) {
        std::fprintf(stderr, "painted_window: %s\n", native.error().message.c_str());
        return 1;
    }
    const auto window = native.value();
    // The title rectangle of the frame layout becomes the drag area, since the caption is painted
    // here as part of the image.
    driver.set_drag_area(window, compute_frame_layout(bounds, style).title);
    driver.show(window, plat::driver::Visibility::Shown);
    const Surface image = paint_dialog(bounds, *font, *caption, icon);
    driver.present(window, image);
    // With no timeout the loop sleeps until something happens; an empty result ends it just as a
    // quit or close request does.
    while (const auto event = driver.wait_event(std::nullopt)) {
        using plat::driver::EventKind;
        if (event->kind == EventKind::Quit || event->kind == EventKind::CloseRequested) {
            break;
        }
        // The picture never changes, so an exposed window gets the finished image again without
        // repainting.
        if (event->kind == EventKind::Exposed) {
            driver.present(window, image);
        }
    }
    return 0;
}
