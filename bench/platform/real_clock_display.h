#pragma once

// The headless display on real time, for measuring what a program costs while its timers run:
// the clock is the steady clock, and a wait with a timeout ends when that much real time has
// passed (a helper thread moves the headless display's own clock on at that moment). Everything
// else is the headless display's.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/driver/headless/headless_driver.h"

namespace plat::window::bench {

class RealClockDisplay final : public plat::driver::Driver {
public:
    explicit RealClockDisplay(plat::driver::headless::HeadlessDriver& inner) : inner_(inner) {}

    plat::PixelRect screen_bounds() const override { return inner_.screen_bounds(); }
    plat::PixelRect work_area(plat::PixelRect near) const override {
        return inner_.work_area(near);
    }
    plat::Result<plat::driver::NativeWindow> create_window(
        const plat::driver::WindowSpec& wanted) override {
        return inner_.create_window(wanted);
    }
    void destroy_window(plat::driver::NativeWindow w) override { inner_.destroy_window(w); }
    void set_bounds(plat::driver::NativeWindow w, plat::PixelRect b) override {
        inner_.set_bounds(w, b);
    }
    void show(plat::driver::NativeWindow w, plat::driver::Visibility v) override {
        inner_.show(w, v);
    }
    void minimize(plat::driver::NativeWindow w) override { inner_.minimize(w); }
    void restore(plat::driver::NativeWindow w) override { inner_.restore(w); }
    void raise_and_focus(plat::driver::NativeWindow w) override { inner_.raise_and_focus(w); }
    void set_title(plat::driver::NativeWindow w, const std::string& t) override {
        inner_.set_title(w, t);
    }
    void set_icon(plat::driver::NativeWindow w, const plat::draw::Surface& i) override {
        inner_.set_icon(w, i);
    }
    void set_drag_area(plat::driver::NativeWindow w, plat::PixelRect c) override {
        inner_.set_drag_area(w, c);
    }
    void present(plat::driver::NativeWindow w, const plat::draw::Surface& i) override {
        inner_.present(w, i);
    }
    std::optional<plat::driver::Event> poll_event() override { return inner_.poll_event(); }
    std::string clipboard_text() const override { return inner_.clipboard_text(); }
    void set_clipboard_text(const std::string& t) override { inner_.set_clipboard_text(t); }
    void start_text_input(plat::driver::NativeWindow w, plat::PixelRect c) override {
        inner_.start_text_input(w, c);
    }
    void stop_text_input() override { inner_.stop_text_input(); }

    // now() is the Driver's own: the steady clock.

    std::optional<plat::driver::Event> wait_event(
        std::optional<std::chrono::milliseconds> timeout) override {
        if (!timeout) {
            return inner_.wait_event(std::nullopt);
        }
        std::mutex mutex;
        std::condition_variable cancelled;
        bool done = false;
        std::thread ticker([&] {
            std::unique_lock lock(mutex);
            if (!cancelled.wait_for(lock, *timeout, [&] { return done; })) {
                inner_.advance(*timeout);
            }
        });
        auto event = inner_.wait_event(timeout);
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        cancelled.notify_all();
        ticker.join();
        return event;
    }

private:
    plat::driver::headless::HeadlessDriver& inner_;
};

}  // namespace plat::window::bench
