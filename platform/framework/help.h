#pragma once

// What context help needs: the file names derived from the executable's path and the dialog
// whose topic is asked for.

#include <string>
#include <string_view>

class CDialog;

namespace plat::framework {

// The file name without directory and extension: "/usr/bin/Quorvane" and "C:\\x\\Quorvane.exe"
// both give "Quorvane". A name that begins with its only dot ("/x/.hidden") keeps it.
std::string file_title(std::string_view path);

// The path with its extension replaced by ".HLP", or ".HLP" added when it has none.
std::string help_file_path(std::string_view path);

// The dialog whose window holds the keyboard focus, or whose window is active when the focus is
// nowhere; failing both, the main window when it is a dialog. Null when none is a CDialog.
const CDialog* dialog_holding_focus();

}  // namespace plat::framework
