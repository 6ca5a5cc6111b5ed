// Idle cost: the processor time a program spends in GetMessage while no input arrives for 20 ms,
// next to the baseline of a program that joins a thread sleeping for those 20 ms.
//
// Then a focused field on real time: ten seconds while its caret blinks (a repaint every 530 ms),
// and ten seconds after the blinking has stopped for want of input, when the program should not
// wake at all: its processor time over those ten seconds should be about nothing. In both, a
// second thread sleeps and then wakes the first; both are measured as process processor time
// per iteration. A waiting program should cost about what the baseline costs (tens of
// microseconds: a thread, a wake-up and one key message), where a program that polled would cost
// the whole 20 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/api/platform.h"
#include "platform/draw/box_font.h"
#include "platform/driver/headless/headless_driver.h"
#include "platform/window/desktop.h"
#include "real_clock_display.h"

namespace {

constexpr auto kQuiet = std::chrono::milliseconds(20);

class BoxFonts final : public plat::draw::FontLibrary {
public:
    std::shared_ptr<const plat::draw::Font> open(const plat::draw::FontRequest&) override {
        return ui_font();
    }
    std::shared_ptr<const plat::draw::Font> ui_font() override {
        return std::make_shared<plat::draw::BoxFont>(12);
    }
};

void BM_SleepBaseline(benchmark::State& state) {
    for (auto _ : state) {
        std::thread sleeper([] { std::this_thread::sleep_for(kQuiet); });
        sleeper.join();
    }
}
BENCHMARK(BM_SleepBaseline)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_WaitForInput(benchmark::State& state) {
    BoxFonts fonts;
    auto owned = std::make_unique<plat::driver::headless::HeadlessDriver>();
    plat::driver::headless::HeadlessDriver& screen = *owned;
    plat::window::Desktop::init(std::move(owned), fonts);
    CreateWindowEx(0, "Static", "idle", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                   nullptr, nullptr);
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&message);
    }
    for (auto _ : state) {
        std::thread typist([&] {
            std::this_thread::sleep_for(kQuiet);
            screen.key_down('Q');
        });
        GetMessage(&message, nullptr, 0, 0);
        typist.join();
    }
    plat::window::Desktop::reset();
}
BENCHMARK(BM_WaitForInput)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

// Waits for input that comes after `quiet`, handling everything else (timers, paints) meanwhile.
void idle_for(plat::driver::headless::HeadlessDriver& screen, std::chrono::milliseconds quiet) {
    std::thread typist([&] {
        std::this_thread::sleep_for(quiet);
        screen.key_down(VK_SHIFT);
    });
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0) && message.message != WM_KEYDOWN) {
        DispatchMessage(&message);
    }
    typist.join();
}

// A focused field on the real-time display. With `settle`, first waits out the idle spell so
// that the caret has stopped blinking and no timer is left.
void focused_field_idle(benchmark::State& state, bool settle) {
    plat::driver::headless::HeadlessDriver screen;
    BoxFonts fonts;
    plat::window::Desktop::init(std::make_unique<plat::window::bench::RealClockDisplay>(screen),
                                fonts);
    HWND window = CreateWindowEx(0, "Static", "idle", WS_POPUP | WS_VISIBLE, 0, 0, 200, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND field = CreateWindowEx(0, "Edit", "1200", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 150, 22,
                                window, nullptr, nullptr, nullptr);
    SetFocus(field);
    if (settle) {
        MSG message;
        while (plat::window::Desktop::instance().timers().next_due([](HWND) { return true; }) &&
               GetMessage(&message, nullptr, 0, 0)) {
            DispatchMessage(&message);
        }
    }
    const bool timers_left =
        plat::window::Desktop::instance().timers().next_due([](HWND) { return true; }).has_value();
    for (auto _ : state) {
        idle_for(screen, std::chrono::seconds(10));
    }
    state.SetLabel(timers_left ? "blinking" : "blink stopped, no timer");
    plat::window::Desktop::reset();
}

void BM_TenSecondsWhileTheCaretBlinks(benchmark::State& state) {
    focused_field_idle(state, false);
}
BENCHMARK(BM_TenSecondsWhileTheCaretBlinks)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_TenSecondsAfterTheBlinkStopped(benchmark::State& state) {
    focused_field_idle(state, true);
}
BENCHMARK(BM_TenSecondsAfterTheBlinkStopped)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
