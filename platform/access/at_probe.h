#pragma once

namespace plat::access {

// Whether assistive technology asks for the screen-reader bridge, as toolkits decide it:
// NO_AT_BRIDGE=1 refuses it; GNOME_ACCESSIBILITY=1 asks for it outright; otherwise the session's
// accessibility bus answers (org.a11y.Status IsEnabled or ScreenReaderEnabled). Without a session
// bus, or when its accessibility service is not running, the answer is no: the question never
// starts a service. The bus is reached through the system's D-Bus library, loaded for the
// question alone; nothing stays loaded when the answer is no.
bool assistive_technology_requested();

}  // namespace plat::access
