#pragma once

// The platform calls that the framework and the program use. Narrow texts are code page 932;
// windows keep their texts in Unicode and convert at this boundary. Every call checks its handles
// and pointers: a null, stale or foreign handle makes it fail as documented (FALSE, 0 or null),
// never crash.

#include "platform/api/constants.h"
#include "platform/api/types.h"

// Modules and resources. The one module is the running program; its resources are the ones it
// handed to the platform at start-up (plat::framework::run).
HINSTANCE GetModuleHandle(LPCSTR name);
DWORD GetModuleFileName(HMODULE module, LPSTR buffer, DWORD size);
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int buffer_size);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);  // Standard icon size; the handle is shared.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* request);

// Window classes and windows.
struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    void* hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
ATOM RegisterClass(const WNDCLASS* window_class);
HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu_or_id, HINSTANCE instance,
                    void* param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
HWND GetParent(HWND window);
HWND GetWindow(HWND window, UINT relation);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
LONG_PTR GetWindowLongPtr(HWND window, int index);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Texts.
int GetWindowText(HWND window, LPSTR buffer, int max_count);  // Never splits a 2-byte character.
int GetWindowTextLength(HWND window);
BOOL SetWindowText(HWND window, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int max_count);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);

// State and geometry.
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL GetClientRect(HWND window, LPRECT rect);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL SystemParametersWorkArea(HWND near_window, LPRECT rect);  // Work area of the window's screen.
int GetSystemMetrics(int index);
DWORD GetSysColor(int index);

// Focus, activation and capture.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND window);
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
short GetKeyState(int virtual_key);  // High bit set while the key is down.
UINT GetDoubleClickTime();           // Milliseconds between the presses of a double click: 500.

// Messages.
LRESULT SendMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
BOOL PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exit_code);
BOOL GetMessage(LPMSG message, HWND window, UINT filter_min,
                UINT filter_max);  // Blocks; never spins.
BOOL PeekMessage(LPMSG message, HWND window, UINT filter_min, UINT filter_max, UINT remove);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);
BOOL WaitMessage();
DWORD GetMessageTime();

// Timers, on the display's clock. A timer of a window is named by the window and `id`; setting it
// again restarts it. Without a window, SetTimer picks a fresh identifier (or restarts `id` when it
// names a timer without a window) and returns it. WM_TIMER is made when nothing else is waiting,
// once however late; with a procedure, DispatchMessage calls it instead of the window's.
// `elapse` is in milliseconds, clamped to [USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM]. 0 on failure.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND window, UINT_PTR id);
// The caret's blink: half a period in milliseconds (530 by default).
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT milliseconds);

// Painting.
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
BOOL UpdateWindow(HWND window);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
BOOL FillRect(HDC dc, LPCRECT rect, DWORD color);  // Colour as 0x00BBGGRR.

// Dialogs.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                       LPARAM init_param);
// Runs a dialog modally: the owner is disabled while it runs; returns the EndDialog result, or -1.
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC procedure,
                       LPARAM init_param);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
BOOL IsDialogMessage(HWND dialog, LPMSG message);
BOOL EndDialog(HWND dialog, INT_PTR result);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL MapDialogRect(HWND dialog, LPRECT rect);
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Menus.
HMENU GetSystemMenu(HWND window, BOOL revert);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int max_count, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);

// Help. This platform has no help viewer: the call records the request and fails.
BOOL WinHelp(HWND owner, LPCSTR help_file, UINT command, ULONG_PTR data);
