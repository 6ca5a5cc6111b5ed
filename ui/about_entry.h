#pragma once

// The About entry of the calculator's system menu and what choosing it does.

#include "platform/framework/framework.h"

// Appends a separator and the item IDS_ABOUTBOX, with the command IDM_ABOUTBOX, to the window's
// own copy of its system menu. A window without a system menu, or a missing or empty string,
// leaves the menu as it is.
void AddAboutEntry(CWnd* pWnd);

// Shows the About box modally over the main window; its end code is of no interest.
void ShowAboutBox();
