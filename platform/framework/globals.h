#pragma once

// The framework's process-wide functions and identifiers.

#include "platform/api/platform.h"

class CWinApp;
class CWnd;

// The framework's command identifier of context help (F1) and the base of the help topics that
// dialogs give: a dialog's topic is this base plus its template identifier.
inline constexpr UINT ID_HELP = 0xE146;
inline constexpr DWORD HID_BASE_RESOURCE = 0x00020000;
// The string of the resources that names the application, when present and not empty.
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

// The one application object; null before it is constructed and after it is destroyed.
CWinApp* AfxGetApp();
// The application's main window; null when there is none.
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// A message box owned by the active window (or the main window), captioned with the application
// name. Gives the button that closed it.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK);

// Hosting of embedded controls. No template of this platform can embed one, so there is nothing
// to prepare; the call is accepted so that the program's start-up reads as written.
void AfxEnableControlContainer();

namespace plat::framework {
// Called by CWinApp's constructor and destructor only.
void register_application(CWinApp* app);
void unregister_application(CWinApp* app);
}  // namespace plat::framework
