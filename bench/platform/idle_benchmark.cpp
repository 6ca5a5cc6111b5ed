// Idle cost: the processor time a program spends in GetMessage while no input arrives for 20 ms,
// next to the baseline of a program that joins a thread sleeping for those 20 ms. In both, a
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
    auto owned = std::make_unique<plat::driver::HeadlessDriver>();
    plat::driver::HeadlessDriver& screen = *owned;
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

}  // namespace

BENCHMARK_MAIN();
