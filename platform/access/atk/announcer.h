#pragma once

#include <string>

// The program's headers first (see atk_objects.h).
#include "platform/access/bridge_interface.h"
// Then ATK.
#include <atk/atk.h>

namespace plat::access::atk {

// Says a text at once through a notification: an object of the notification role, outside the
// program's tree, that turns showing with the text as its name. Screen readers present a
// notification that shows (Orca 43 does so for no other object that is not focused: it ignores
// labels' name and text changes and knows no announcement event).
class Announcer {
public:
    Announcer();
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // `parent` is the notification's parent (the application); `utf8` is not empty.
    void announce(AtkObject* parent, const std::string& utf8);

private:
    AtkObject* notification_;
};

}  // namespace plat::access::atk
