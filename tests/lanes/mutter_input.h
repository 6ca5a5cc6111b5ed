#pragma once

// A keyboard and a pointer for a headless mutter through its remote-desktop D-Bus interface
// (org.gnome.Mutter.RemoteDesktop): one session, opened on the session bus for the object's life.
// The session's virtual devices live as long as the session, so windows keep the keyboard focus
// between one step of a test and the next. Only screen casting needs PipeWire; keys and relative
// pointer motion do not (absolute motion is given in a cast stream's coordinates, so it does).

#include <string>
#include <vector>

#include "tests/lanes/keys.h"

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

namespace quorvane::test {

class MutterInput {
public:
    MutterInput();
    ~MutterInput();
    MutterInput(const MutterInput&) = delete;
    MutterInput& operator=(const MutterInput&) = delete;

    // The session started; false when mutter offers none (its error is on standard error).
    bool ready() const { return !session_.empty(); }

    // Sends the steps in order; false at the first that mutter refuses.
    bool send(const std::vector<KeyStep>& steps);
    // Moves the pointer by (dx, dy) logical pixels; mutter keeps it on the monitors.
    bool move_by(double dx, double dy);
    // Presses or releases the left button.
    bool left_button(bool press);
    // Presses and releases the left button at once, as a touchpad's tap does: the press goes
    // out without waiting for mutter's answer, so that both reach mutter, and the client, in one
    // go.
    bool left_tap();

private:
    // Calls the session's method; false when mutter refuses it. Takes `arguments` (floating).
    bool notify(const char* method, GVariant* arguments);

    GDBusConnection* bus_ = nullptr;
    std::string session_;  // The session's object path; empty when there is none.
};

}  // namespace quorvane::test
