#pragma once

// CWinApp: the one application object of the process, which is also the object of its one
// thread. Its constructor registers it; the framework's entry point initialises it and calls
// InitApplication and InitInstance, then Run when InitInstance asks to go on.

#include <string>

#include "platform/framework/cmd_target.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // `lpszAppName` null: the name comes from the resources or the executable (see AfxWinInit).
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // The main window: later dialogs are owned by it, the help command is sent to it, and its
    // destruction ends the application (the framework then clears this reference).
    CWnd* m_pMainWnd = nullptr;

    // Narrow texts owned by the object; valid until it changes them or is destroyed.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;       // The executable's file name without its extension.
    LPCTSTR m_pszHelpFilePath = nullptr;  // The executable's path with the extension ".HLP".
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszProfileName = nullptr;

    HINSTANCE m_hInstance = nullptr;
    LPCTSTR m_lpCmdLine = "";
    int m_nCmdShow = SW_SHOWNORMAL;

    // The message that the framework's pumps took from the queue last.
    MSG m_msgCur{};

    virtual BOOL InitApplication();
    // The framework's own instance set-up. Satellite resource libraries do not exist on this
    // platform, so there is nothing to look for: the resources are the executable's own.
    virtual BOOL InitInstance();
    // The message loop: pumps until the quit request, then gives ExitInstance's result.
    virtual int Run();
    // Gives the word parameter of the last message taken from the queue: the exit status.
    virtual int ExitInstance();
    // The pre-translation of the thread: the help key goes to the main window as ID_HELP; every
    // other message is offered to its window and that window's parents, up to the main window.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    BOOL PumpMessage();

    // Records the settings key name; the profile then carries the application's name. Nothing is
    // ever read or written under it.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);

    // Asks the help viewer for a topic of the application's help file; when it cannot be started,
    // shows the framework's message "Failed to launch help.".
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // The standard handler of ID_HELP: context help for the dialog that holds the focus.
    void OnHelp();

    // The framework's start: records the instance, command line and show state and derives the
    // names. Called by the entry point before InitApplication.
    void initialize_framework(HINSTANCE instance, LPCTSTR command_line, int show);

private:
    void set_text(std::string& slot, LPCTSTR& exposed, std::string value);

    std::string app_name_;
    std::string exe_name_;
    std::string help_file_path_;
    std::string registry_key_;
    std::string profile_name_;
    std::string command_line_;
};
