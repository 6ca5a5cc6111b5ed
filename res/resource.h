// Quorvane's resource identifiers: the names its code and its resource script share.
// Read by the C++ compiler and by the resource compiler's preprocessor, so plain #defines only.
#pragma once

// System-menu command of the About entry: a multiple of 16 below 0xF000, outside the system's
// own commands, because the system-command handler compares commands with their low 4 bits
// cleared.
#define IDM_ABOUTBOX 0x0010

// Dialog templates, string table entries and the icon group.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_CALCULATOR 102
#define IDR_MAINFRAME 128

// Controls of the calculator dialog. 1003 and 1004 are unused.
#define IDC_POWER 1000
#define IDC_MINUTES 1001
#define IDC_PRICE 1002
#define IDC_FEE 1005
