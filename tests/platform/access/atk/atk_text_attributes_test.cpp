// A field's and a label's text is one run of attributes over the whole text: Orca speaks a line
// piece by piece along the runs, so an empty run made it say nothing of a field it entered.

#include <gtest/gtest.h>

#include <memory>

#include "platform/access/access_service.h"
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

TEST(AtkTextAttributes, TheTextIsOneRunAndAnOffsetOutsideItHasNone) {
    HeadlessSession session;
    const auto service = AccessService::start_with("Quorvane", [](ProgramSide&) {
        return std::make_unique<plat::access::test::SilentBridge>();
    });
    session.hand_hooks(service->hooks());
    ObjectTable objects(*service);
    session.then([&] {
        const HWND dialog = plat::window::introspection::active_window();
        SetWindowText(GetDlgItem(dialog, IDC_POWER), "1000");
    });
    session.then([&] {
        const HWND dialog = plat::window::introspection::active_window();
        const struct {
            int id;
            gint offset;
            gint start;
            gint end;
        } cases[] = {
            {IDC_POWER, 0, 0, 4},    {IDC_POWER, 3, 0, 4},   {IDC_POWER, 4, 0, 4},
            {IDC_POWER, -1, -1, -1}, {IDC_POWER, 5, -1, -1}, {IDC_MINUTES, 0, 0, 0},
            {IDC_FEE, 1, 0, 2},  // The label "料金".
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "control " << c.id << " offset " << c.offset);
            AtkObject* object = objects.object_for(NodeId{GetDlgItem(dialog, c.id)});
            gint start = -2;
            gint end = -2;
            AtkAttributeSet* set =
                atk_text_get_run_attributes(ATK_TEXT(object), c.offset, &start, &end);
            EXPECT_EQ(set, nullptr);
            atk_attribute_set_free(set);
            EXPECT_EQ(start, c.start);
            EXPECT_EQ(end, c.end);
        }
    });
    session.run_program(quorvane::res::program_resources());
}

}  // namespace

}  // namespace plat::access::atk::test
