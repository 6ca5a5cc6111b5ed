// The ATK objects of the real program on the headless display, called in process as atk-bridge
// calls them for a screen reader or a magnifier: every value they take arrives from outside the
// process.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/access/access_service.h"
#include "platform/access/atk/atk_log_filter.h"
#include "platform/api/functions.h"
#include "platform/window/introspection.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "tests/platform/access/silent_bridge.h"
#include "tests/platform/framework/headless_session.h"
// After the program's headers (see atk_objects.h).
#include "platform/access/atk/object_table.h"

namespace plat::access::atk::test {

namespace {

using plat::framework::test::HeadlessSession;

HWND control(int id) {
    return GetDlgItem(plat::window::introspection::active_window(), id);
}

// A string of GLib's, freed when it goes.
std::string take(gchar* utf8) {
    std::string out = utf8 ? utf8 : "(null)";
    g_free(utf8);
    return out;
}

std::string text_of(AtkObject* object) {
    return take(atk_text_get_text(ATK_TEXT(object), 0, -1));
}

// atk-bridge answers GetTextAtOffset and its kin through ATK's deprecated entry points.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS
std::string text_at(AtkObject* object, gint offset, AtkTextBoundary boundary, gint* start,
                    gint* end) {
    return take(atk_text_get_text_at_offset(ATK_TEXT(object), offset, boundary, start, end));
}
std::string text_before(AtkObject* object, gint offset, AtkTextBoundary boundary, gint* start,
                        gint* end) {
    return take(atk_text_get_text_before_offset(ATK_TEXT(object), offset, boundary, start, end));
}
std::string text_after(AtkObject* object, gint offset, AtkTextBoundary boundary, gint* start,
                       gint* end) {
    return take(atk_text_get_text_after_offset(ATK_TEXT(object), offset, boundary, start, end));
}
G_GNUC_END_IGNORE_DEPRECATIONS

struct Box {
    gint x = -1;
    gint y = -1;
    gint width = -1;
    gint height = -1;
};

Box character_box(AtkObject* object, gint offset, AtkCoordType coords = ATK_XY_SCREEN) {
    Box b;
    atk_text_get_character_extents(ATK_TEXT(object), offset, &b.x, &b.y, &b.width, &b.height,
                                   coords);
    return b;
}

Box extents(AtkObject* object) {
    Box b;
    atk_component_get_extents(ATK_COMPONENT(object), &b.x, &b.y, &b.width, &b.height,
                              ATK_XY_SCREEN);
    return b;
}

class AtkObjects : public testing::Test {
protected:
    AtkObjects()
        : service_(AccessService::start_with(
              "Quorvane",
              [](ProgramSide&) { return std::make_unique<plat::access::test::SilentBridge>(); })),
          objects_(*service_) {
        session_.hand_hooks(service_->hooks());
    }

    AtkObject* object(int id) { return objects_.object_for(NodeId{control(id)}); }
    AtkObject* dialog() {
        return objects_.object_for(NodeId{plat::window::introspection::active_window()});
    }
    // The label that names a field.
    AtkObject* label_of(int field_id) {
        const AccessibleNode* field = service_->snapshot().find(NodeId{control(field_id)});
        return objects_.object_for(*field->labelled_by);
    }
    void set_text(AtkObject* field, const char* utf8) {
        atk_editable_text_set_text_contents(ATK_EDITABLE_TEXT(field), utf8);
    }

    HeadlessSession session_;
    std::unique_ptr<AccessService> service_;
    ObjectTable objects_;
};

TEST_F(AtkObjects, InsertTextReadsTheCallersStringOnlyUpToItsEnd) {
    struct Case {
        const char* what;
        const char* inserted;
        gint length;
        gint position;
        const char* expected;
        gint position_after;
    };
    const Case cases[] = {
        {"a length far past the string", "12", 1000000, 0, "125", 2},
        {"the largest length", "12", 2147483647, 0, "125", 2},
        {"a length past the string's buffer", "12", 100, 1, "512", 3},
        {"a length of 64 KiB", "12", 65536, 1, "512", 3},
        {"-1: up to the NUL", "12", -1, 0, "125", 2},
        {"a length inside the string", "12", 1, 0, "15", 1},
        {"a negative position: the end, as GTK takes it", "12", 2, -1, "512", 3},
        {"a position past the end: the end", "12", 2, 50, "512", 3},
        {"characters, not bytes", "円", -1, 1, "5円", 2},
        {"a length that splits a character is not UTF-8", "円", 2, 0, "5", 0},
        {"bytes that are not UTF-8", "\xFF\x31", -1, 0, "5", 0},
    };
    session_.then([&] {
        AtkObject* power = object(IDC_POWER);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            set_text(power, "5");
            // A buffer of exactly the string's bytes, so that reading past it is caught.
            const std::string source = c.inserted;
            std::vector<char> exact(source.begin(), source.end());
            exact.push_back('\0');
            gint position = c.position;
            atk_editable_text_insert_text(ATK_EDITABLE_TEXT(power), exact.data(), c.length,
                                          &position);
            EXPECT_EQ(text_of(power), c.expected);
            EXPECT_EQ(position, c.position_after);
        }
        // A string longer than the field's limit is cut at it, as typing it would be.
        set_text(power, std::string(40000, '7').c_str());
        EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(power)), 32767);
    });
    session_.run_program(quorvane::res::program_resources());
}

TEST_F(AtkObjects, FieldsAndLabelsAreReadByUnitWithOffsetsInCharacters) {
    session_.then([&] {
        AtkObject* power = object(IDC_POWER);
        set_text(power, "1000");
        ASSERT_EQ(atk_text_get_caret_offset(ATK_TEXT(power)), 4);
        gint start = -1;
        gint end = -1;
        // What a screen reader asks for when the caret is at the field's end.
        EXPECT_EQ(text_at(power, 4, ATK_TEXT_BOUNDARY_LINE_START, &start, &end), "1000");
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 4);
        EXPECT_EQ(take(atk_text_get_string_at_offset(ATK_TEXT(power), 4, ATK_TEXT_GRANULARITY_LINE,
                                                     &start, &end)),
                  "1000");
        EXPECT_EQ(text_before(power, 2, ATK_TEXT_BOUNDARY_CHAR, &start, &end), "0");
        EXPECT_EQ(start, 1);
        EXPECT_EQ(text_after(power, 2, ATK_TEXT_BOUNDARY_LINE_START, &start, &end), "");

        AtkObject* label = label_of(IDC_PRICE);  // "1kWhあたりの値段(円)"
        EXPECT_EQ(text_at(label, 5, ATK_TEXT_BOUNDARY_CHAR, &start, &end), "た");
        EXPECT_EQ(start, 5);
        EXPECT_EQ(end, 6);
        EXPECT_EQ(text_at(label, 1, ATK_TEXT_BOUNDARY_WORD_START, &start, &end), "1kWh");
        // A label wraps at its width: its lines are the lines it shows, one below the other,
        // and those below its box, which it clips away, are read all the same.
        AtkObject* fee = object(IDC_FEE);
        SetWindowText(control(IDC_FEE), "one two three four five six seven");
        service_->after_wait();  // The tree as the bridge would read it at the next wait.
        const std::string first = text_at(fee, 0, ATK_TEXT_BOUNDARY_LINE_START, &start, &end);
        ASSERT_LT(end, 33) << "the label shows one line";
        EXPECT_EQ(first.back(), ' ');  // The space at the break ends the line it breaks.
        const std::string second = text_after(fee, 0, ATK_TEXT_BOUNDARY_LINE_START, &start, &end);
        EXPECT_EQ(start, static_cast<gint>(first.size()));
        EXPECT_FALSE(second.empty());
        const Box below = character_box(fee, start);
        EXPECT_GT(below.y, character_box(fee, 0).y);
        const Box shown = character_box(fee, 4);
        EXPECT_EQ(
            atk_text_get_offset_at_point(ATK_TEXT(fee), shown.x + 1, shown.y + 1, ATK_XY_SCREEN),
            4);
        const Box fee_box = extents(fee);
        EXPECT_EQ(atk_text_get_offset_at_point(ATK_TEXT(fee), below.x + 1,
                                               fee_box.y + fee_box.height, ATK_XY_SCREEN),
                  -1);

        // A boundary type that ATK does not define arrives from outside too.
        EXPECT_EQ(text_at(label, 1, static_cast<AtkTextBoundary>(7), &start, &end), "(null)");
    });
    session_.run_program(quorvane::res::program_resources());
}

TEST_F(AtkObjects, CharacterBoxesFollowTheFieldsLayoutAndScrolling) {
    session_.then([&] {
        AtkObject* power = object(IDC_POWER);
        set_text(power, "1000");
        const Box field = extents(power);
        Box previous{field.x, 0, 0, 0};
        for (gint i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Box b = character_box(power, i);
            EXPECT_GT(b.width, 0);
            EXPECT_GE(b.x, previous.x + previous.width);
            EXPECT_GE(b.y, field.y);
            EXPECT_LE(b.y + b.height, field.y + field.height);
            EXPECT_LE(b.x + b.width, field.x + field.width);
            EXPECT_EQ(atk_text_get_offset_at_point(ATK_TEXT(power), b.x + b.width / 2,
                                                   b.y + b.height / 2, ATK_XY_SCREEN),
                      i);
            previous = b;
        }
        const Box caret = character_box(power, 4);  // Where the caret stands at the end.
        EXPECT_EQ(caret.x, previous.x + previous.width);
        EXPECT_EQ(caret.width, 0);
        // No box: ATK's own entry point turns the width of -1 into 1 and moves x left by it.
        EXPECT_EQ(character_box(power, 5).y, -1);
        EXPECT_EQ(character_box(power, -1).y, -1);

        // Window coordinates count from the dialog's corner.
        const Box window = character_box(power, 1, ATK_XY_WINDOW);
        EXPECT_EQ(window.x, character_box(power, 1).x - extents(dialog()).x);
        EXPECT_EQ(window.y, character_box(power, 1).y - extents(dialog()).y);
        const auto bad_coords = static_cast<AtkCoordType>(3);
        EXPECT_EQ(character_box(power, 1, bad_coords).y, -1);
        EXPECT_EQ(atk_text_get_offset_at_point(ATK_TEXT(power), 0, 0, bad_coords), -1);
        EXPECT_EQ(
            atk_text_get_offset_at_point(ATK_TEXT(power), field.x - 1, caret.y, ATK_XY_SCREEN), -1);
        EXPECT_EQ(
            atk_text_get_offset_at_point(ATK_TEXT(power), 2147483647, 2147483647, ATK_XY_WINDOW),
            -1);

        // A range is the box around its characters, however its ends arrive.
        AtkTextIface* iface = ATK_TEXT_GET_IFACE(power);
        for (const auto& [from, to] : {std::pair{0, 4}, {4, 0}, {-5, 99}}) {
            AtkTextRectangle r{};
            iface->get_range_extents(ATK_TEXT(power), from, to, ATK_XY_SCREEN, &r);
            EXPECT_EQ(r.x, character_box(power, 0).x);
            EXPECT_EQ(r.x + r.width, caret.x);
            EXPECT_EQ(r.height, caret.height);
        }

        // ATK's own entry point refuses a reversed range before the object sees it; the
        // critical it logs for the client's mistake is dropped, and ATK's others still show.
        plat::access::atk::install_atk_log_filter();
        testing::internal::CaptureStderr();
        AtkTextRectangle refused{};
        atk_text_get_range_extents(ATK_TEXT(power), 4, 0, ATK_XY_SCREEN, &refused);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        testing::internal::CaptureStderr();
        atk_text_get_range_extents(nullptr, 0, 4, ATK_XY_SCREEN, &refused);
        EXPECT_NE(testing::internal::GetCapturedStderr(), "");

        // A text longer than the field scrolls so that the caret, at its end, stays in view:
        // the first characters lie left of the field, and its left edge shows a later one.
        set_text(power, "1234567890123456789012345678901234567890");
        const Box end = character_box(power, 40);
        EXPECT_GE(end.x, field.x);
        EXPECT_LE(end.x, field.x + field.width);
        EXPECT_LT(character_box(power, 0).x, field.x);
        EXPECT_GT(atk_text_get_offset_at_point(ATK_TEXT(power), field.x + 4, end.y, ATK_XY_SCREEN),
                  0);
    });
    session_.run_program(quorvane::res::program_resources());
}

TEST_F(AtkObjects, ClipboardCommandsAndFocusGoThroughTheControls) {
    session_.then([&] {
        AtkObject* power = object(IDC_POWER);
        AtkEditableText* editable = ATK_EDITABLE_TEXT(power);
        SetFocus(control(IDC_POWER));
        set_text(power, "1234");
        atk_text_set_selection(ATK_TEXT(power), 0, 3, 4);
        atk_editable_text_copy_text(editable, 1, 3);
        EXPECT_EQ(session_.display().clipboard_text(), "23");
        gint start = -1;
        gint end = -1;
        EXPECT_EQ(take(atk_text_get_selection(ATK_TEXT(power), 0, &start, &end)), "4");
        atk_editable_text_cut_text(editable, 0, 2);
        EXPECT_EQ(session_.display().clipboard_text(), "12");
        EXPECT_EQ(text_of(power), "34");
        atk_editable_text_paste_text(editable, 2);
        EXPECT_EQ(text_of(power), "3412");
        atk_editable_text_paste_text(editable, -1);
        EXPECT_EQ(text_of(power), "341212");
        atk_editable_text_delete_text(editable, 4, -1);
        EXPECT_EQ(text_of(power), "3412");

        // Only what can take the focus takes it: a label or the dialog would leave the keys
        // going nowhere.
        const HWND ok = control(IDOK);
        SetFocus(ok);
        EXPECT_FALSE(atk_component_grab_focus(ATK_COMPONENT(label_of(IDC_POWER))));
        EXPECT_FALSE(atk_component_grab_focus(ATK_COMPONENT(object(IDC_FEE))));
        EXPECT_FALSE(atk_component_grab_focus(ATK_COMPONENT(dialog())));
        EXPECT_EQ(plat::window::introspection::focus(), ok);
        EXPECT_TRUE(atk_component_grab_focus(ATK_COMPONENT(object(IDC_MINUTES))));
        EXPECT_EQ(plat::window::introspection::focus(), control(IDC_MINUTES));
        // The field keeps its selection out of sight, and a screen reader sees none.
        atk_text_set_selection(ATK_TEXT(power), 0, 1, 3);
        EXPECT_EQ(atk_text_get_n_selections(ATK_TEXT(power)), 0);
        EXPECT_EQ(take(atk_text_get_selection(ATK_TEXT(power), 0, &start, &end)), "(null)");
        EXPECT_TRUE(atk_component_grab_focus(ATK_COMPONENT(power)));
        EXPECT_EQ(take(atk_text_get_selection(ATK_TEXT(power), 0, &start, &end)), "41");
    });
    session_.run_program(quorvane::res::program_resources());
}

}  // namespace

}  // namespace plat::access::atk::test
