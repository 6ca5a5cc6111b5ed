// The framework over the real window core on the headless display: modal dialogs and their end,
// data exchange, the pre-translation chain, command routing to the application object, the main
// window's end, the application's names and string loading.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/framework/framework.h"
#include "platform/framework/help.h"
#include "platform/text/code_page_932.h"
#include "platform/text/unicode.h"
#include "platform/window/desktop.h"
#include "tests/platform/framework/framework_test_ids.h"
#include "tests/platform/framework/headless_session.h"

namespace plat::framework::test {

namespace {

using plat::framework::test::HeadlessSession;
using plat::framework::test::load_resource_file;

std::string cp932(const char* utf8) {
    return plat::text::to_cp932(plat::text::utf8_to_utf32(utf8));
}

// The application object of these tests, one per test: its map handles two commands.
class TestApp : public CWinApp {
public:
    std::vector<UINT> commands;

    void OnOther() { commands.push_back(IDC_TEST_OTHER); }
    void OnBoth() { commands.push_back(IDC_TEST_BOTH); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(IDC_TEST_OTHER, &TestApp::OnOther)
ON_COMMAND(IDC_TEST_BOTH, &TestApp::OnBoth)
END_MESSAGE_MAP()

// A dialog that records what the framework does with it.
class TestDialog : public CDialog {
public:
    explicit TestDialog(UINT id = IDD_TEST) : CDialog(id) {}

    CEdit m_edit;
    std::optional<INT_PTR> end_in_init;  // Ends the dialog from OnInitDialog with this code.
    std::vector<HWND> bound_handles;     // m_edit's handle after each data exchange.
    CWnd* looked_up = nullptr;           // GetDlgItem of the field, during initialisation.
    std::vector<MSG> offered;            // Key-downs offered to PreTranslateMessage.
    std::vector<UINT> commands;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        bound_handles.push_back(m_edit.m_hWnd);
        UpdateData(FALSE);  // A second exchange leaves the binding as it is.
        bound_handles.push_back(m_edit.m_hWnd);
        looked_up = GetDlgItem(IDC_TEST_EDIT);
        if (end_in_init) {
            EndDialog(static_cast<int>(*end_in_init));
        }
        return TRUE;
    }

    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN) {
            offered.push_back(*pMsg);
        }
        return CDialog::PreTranslateMessage(pMsg);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_TEST_EDIT, m_edit); }
    void OnBoth() { commands.push_back(IDC_TEST_BOTH); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_BN_CLICKED(IDC_TEST_BOTH, &TestDialog::OnBoth)
END_MESSAGE_MAP()

class FrameworkWindowTest : public ::testing::Test {
protected:
    void SetUp() override { session_.start_desktop(resources_); }

    // Posts a command to the dialog as its button would.
    static void command(CWnd& dialog, int id) {
        dialog.PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    }

    plat::res::ResourceFile resources_ = load_resource_file(DIALOGS_RES);
    HeadlessSession session_;
    TestApp app_;
};

TEST_F(FrameworkWindowTest, AMissingTemplateGivesMinusOneAndNoWindow) {
    TestDialog dialog(IDD_MISSING);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(plat::window::Desktop::instance().top_levels().empty());
}

TEST_F(FrameworkWindowTest, DataExchangeBindsOnceAndTheBoundWrapperIsWhatGetDlgItemGives) {
    TestDialog dialog;
    dialog.end_in_init = IDOK;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.bound_handles.size(), 2u);
    EXPECT_NE(dialog.bound_handles[0], nullptr);
    EXPECT_EQ(dialog.bound_handles[1], dialog.bound_handles[0]);
    EXPECT_EQ(dialog.looked_up, &dialog.m_edit);
    // The window is gone: the wrapper is detached and no object answers for the old handle.
    EXPECT_EQ(dialog.m_edit.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(dialog.bound_handles[0]), nullptr);
}

TEST_F(FrameworkWindowTest, KeysForAControlAreOfferedToItsDialogAndCommandsEndIt) {
    TestDialog dialog;
    session_.then([&] { session_.display().press_key('X'); });
    session_.then([&] { command(dialog, IDOK); });
    session_.then([] { ADD_FAILURE() << "the dialog should have ended"; });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_FALSE(dialog.offered.empty());
    EXPECT_EQ(dialog.offered.front().wParam, static_cast<WPARAM>('X'));
    // The focus was on the field, the first tab stop: the key was addressed to it, and the walk
    // up from it reached the dialog.
    EXPECT_EQ(dialog.offered.front().hwnd, dialog.bound_handles[0]);
}

TEST_F(FrameworkWindowTest, CommandsWithoutAHandlerInTheDialogGoToTheApplication) {
    TestDialog dialog;
    session_.then([&] {
        command(dialog, IDC_TEST_OTHER);  // Only the application handles it.
        command(dialog, IDC_TEST_BOTH);   // Both do: the dialog's own map wins.
    });
    session_.then([&] { command(dialog, IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(app_.commands, std::vector<UINT>{IDC_TEST_OTHER});
    EXPECT_EQ(dialog.commands, std::vector<UINT>{IDC_TEST_BOTH});
}

TEST_F(FrameworkWindowTest, TheMainWindowsEndPostsQuitEmptiesTheReferenceAndSetsTheExitStatus) {
    TestDialog dialog;
    app_.m_pMainWnd = &dialog;
    session_.then([&] { command(dialog, IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(app_.m_pMainWnd, nullptr);
    // The Cancel command was the last message the framework took: its word parameter is the
    // exit status.
    EXPECT_EQ(app_.ExitInstance(), IDCANCEL);
    MSG quit{};
    ASSERT_TRUE(::PeekMessage(&quit, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(quit.message, WM_QUIT);
    EXPECT_EQ(quit.wParam, 0u);
}

TEST_F(FrameworkWindowTest, ANestedDialogIsOwnedByTheMainWindowWhichItDisablesUntilItEnds) {
    TestDialog main_dialog;
    TestDialog nested;
    app_.m_pMainWnd = &main_dialog;
    std::optional<bool> owner_enabled_inside;
    HWND owner_inside = nullptr;
    HWND main_window = nullptr;
    session_.then([&] {
        main_window = main_dialog.m_hWnd;
        session_.then([&] {
            owner_enabled_inside = main_dialog.IsWindowEnabled() != FALSE;
            owner_inside = ::GetWindow(nested.m_hWnd, GW_OWNER);
            command(nested, IDOK);
        });
        session_.then([&] { command(main_dialog, IDCANCEL); });
        EXPECT_EQ(nested.DoModal(), IDOK);
        EXPECT_TRUE(main_dialog.IsWindowEnabled());
        EXPECT_EQ(::GetActiveWindow(), main_dialog.m_hWnd);
    });
    EXPECT_EQ(main_dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(owner_enabled_inside, std::optional<bool>(false));
    EXPECT_EQ(owner_inside, main_window);
}

TEST_F(FrameworkWindowTest, StringsOfAnyLengthLoadAndAMissingOneIsEmpty) {
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_TEST_LONG));
    std::string expected;
    for (int i = 0; i < 30; ++i) {
        expected += cp932("長い文字列");
    }
    expected += "end";
    EXPECT_EQ(std::string(text.GetString()), expected);
    EXPECT_EQ(text.GetLength(), 303);
    EXPECT_FALSE(text.LoadString(IDS_TEST_ABSENT));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(ApplicationNameTest, ComesFromTheTitleStringOrElseTheExecutablesName) {
    const plat::res::ResourceFile without_title = load_resource_file(DIALOGS_RES);
    const plat::res::ResourceFile with_title = load_resource_file(TITLE_RES);
    {
        HeadlessSession session;
        session.start_desktop(without_title);
        CWinApp app;
        app.initialize_framework(::GetModuleHandle(nullptr), "", SW_SHOWNORMAL);
        EXPECT_STREQ(app.m_pszAppName, "framework_window_test");
        EXPECT_STREQ(app.m_pszExeName, "framework_window_test");
        const std::string help = app.m_pszHelpFilePath;
        EXPECT_EQ(help.substr(help.rfind('/')), "/framework_window_test.HLP");
        app.SetRegistryKey("Key");
        EXPECT_STREQ(app.m_pszRegistryKey, "Key");
        EXPECT_STREQ(app.m_pszProfileName, "framework_window_test");
    }
    {
        HeadlessSession session;
        session.start_desktop(with_title);
        CWinApp app;
        app.initialize_framework(::GetModuleHandle(nullptr), "", SW_SHOWNORMAL);
        EXPECT_EQ(std::string(app.m_pszAppName), cp932("電卓テスト"));
    }
    {
        CWinApp app("Given");  // A name given to the constructor is kept.
        app.initialize_framework(::GetModuleHandle(nullptr), "", SW_SHOWNORMAL);
        EXPECT_STREQ(app.m_pszAppName, "Given");
    }
}

TEST(HelpFileTest, NamesFollowTheExecutablesPath) {
    struct Case {
        const char* path;
        const char* title;
        const char* help;
    };
    const Case cases[] = {
        {"/usr/bin/Quorvane", "Quorvane", "/usr/bin/Quorvane.HLP"},
        {"/opt/q.v2/Quorvane", "Quorvane", "/opt/q.v2/Quorvane.HLP"},
        {"C:\\Apps\\Quorvane.exe", "Quorvane", "C:\\Apps\\Quorvane.HLP"},
        {"/x/archive.tar.gz", "archive.tar", "/x/archive.tar.HLP"},
        {"/x/.hidden", ".hidden", "/x/.hidden.HLP"},
        {"Quorvane", "Quorvane", "Quorvane.HLP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::framework::file_title(c.path), c.title) << c.path;
        EXPECT_EQ(plat::framework::help_file_path(c.path), c.help) << c.path;
    }
}

}  // namespace

}  // namespace plat::framework::test
