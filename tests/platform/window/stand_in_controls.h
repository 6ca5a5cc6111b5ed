#pragma once

namespace plat::window::testing {

// Minimal "Button", "Edit" and "Static" classes for the core's tests, registered only when the
// real controls are not built in (registering a name twice fails and keeps the first). They
// answer the dialog manager as the real ones do: push buttons report DLGC_(UN)DEFPUSHBUTTON,
// take BM_SETSTYLE, click on Space and BM_CLICK and tell their parent; edits want characters and
// keep typed text as their window text; statics report DLGC_STATIC.
void register_stand_in_controls();

}  // namespace plat::window::testing
