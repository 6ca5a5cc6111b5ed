#pragma once

namespace plat::window {

class Desktop;

// What the window core does when the desktop's settings change (driver::EventKind::
// SettingsChanged): it reads them again from the driver, and when they differ from those it
// follows, every top-level window is drawn again in the colours of the new contrast; when the
// text size changed, every dialog (message boxes too) is first laid out anew at it, as a change
// of scale lays it out (DialogRelayout), and grows or shrinks with its text; when the pointer's
// size or theme changed, the driver is told (Driver::set_pointer_style).
class SettingsChange {
public:
    static void apply(Desktop& desktop);
};

}  // namespace plat::window
