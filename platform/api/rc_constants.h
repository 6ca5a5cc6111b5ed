// The platform's constants for resource scripts (the program's and the tests'): window, dialog
// and control styles, predefined control identifiers, languages, font values and version-block
// values. Values are those of the platform's published headers. Only resource scripts include
// this file; C++ code gets the same names from the platform's own API header.
#pragma once

#ifndef RC_INVOKED
#error "rc_constants.h is for the resource script only"
#endif

// Window styles.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L

// Extended window styles.
#define WS_EX_APPWINDOW 0x00040000L

// Dialog styles. DS_SHELLFONT is the pair DS_SETFONT | DS_FIXEDSYS.
#define DS_FIXEDSYS 0x0008L
#define DS_SETFONT 0x0040L
#define DS_MODALFRAME 0x0080L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// Control styles.
#define BS_DEFPUSHBUTTON 0x0001L
#define ES_LEFT 0x0000L
#define ES_AUTOHSCROLL 0x0080L
#define SS_LEFT 0x0000L
#define SS_ICON 0x0003L
#define SS_NOPREFIX 0x0080L

// Predefined control identifiers. IDC_STATIC is stored as 0xFFFFFFFF in a 32-bit identifier.
#define IDOK 1
#define IDC_STATIC (-1)

// Languages: a language identifier is the sublanguage shifted left by 10, or'ed with the primary
// language.
#define LANG_ENGLISH 0x09
#define LANG_JAPANESE 0x11
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01

// Font weights and character sets of the dialog FONT statement.
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define DEFAULT_CHARSET 1
#define SHIFTJIS_CHARSET 128

// Version block.
#define VS_VERSION_INFO 1
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#define VOS__WINDOWS32 0x00000004L
#define VFT_APP 0x00000001L
#define VFT2_UNKNOWN 0x00000000L

// Manifest resource type and the identifier of an executable's own manifest.
#define RT_MANIFEST 24
#define CREATEPROCESS_MANIFEST_RESOURCE_ID 1
