#pragma once

// The automation script: one command a line, read whole before the program starts, so that a
// mistake in its text is reported before anything runs. Blank lines and lines whose first
// non-blank character is "#" are skipped.

#include <istream>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "tools/automate/chord.h"

namespace quorvane::automate {

enum class CommandKind {
    Key,        // chords
    Type,       // text: UTF-8, delivered as committed text
    Click,      // id
    RClick,     // id: a right click
    DblClick,   // id: a double click
    Wait,       // id: milliseconds to move the headless clock forward
    SysMenu,    // the caption icon
    Close,      // the close button
    PrintText,  // id
    PrintFocus,
    PrintActive,
    PrintWindows,
    PrintDisabled,  // the visible top-level windows that take no input
    PrintMenu,
    PrintRect,  // id; 0 is the active window itself
    PrintWorkArea,
    PrintHelp,
    PrintCaret,      // the focused field's caret: shown, hidden or none
    PrintSelection,  // id: the field's selection as "start end"
    PrintA11y,       // the accessible tree, one line per object
    Shot,            // text: the file
    Set,             // setting, text: a desktop setting and its value, checked
    PrintSettings,   // the desktop's settings as the windows follow them
};

// The desktop settings that `set` changes.
enum class Setting { Contrast, TextScale, CursorSize, CursorTheme };

struct Command {
    CommandKind kind = CommandKind::Key;
    int line = 0;  // 1-based line of the script.
    std::vector<Chord> chords;
    std::string text;
    int id = 0;
    Setting setting = Setting::Contrast;
};

// The commands of a script, or the first mistake as "line N: what is wrong".
plat::Result<std::vector<Command>> parse_script(std::istream& input);

}  // namespace quorvane::automate
