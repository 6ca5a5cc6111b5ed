// Keystrokes in an edit field: the cost of one typed character (with the Backspace that takes it
// back) and of one arrow key, each with the repaint it causes, in a field holding 10 characters
// and in one holding 32767 (its limit). The long field should cost at most about twice the short
// one. Then typing a whole text at once, as an input method commits it: the cost should grow in
// proportion to the text (the complexity that Google Benchmark fits should be O(N)).
//
// The field uses the platform's own UI face, through the system's fonts.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/api/platform.h"
#include "platform/driver/headless/headless_driver.h"
#include "platform/window/desktop.h"

namespace {

constexpr int kFieldLimit = 32767;

// A desktop with one focused field of the calculator's size (108 x 26 pixels), holding `length`
// characters, caret at the end.
class Field {
public:
    explicit Field(int length) {
        auto owned = std::make_unique<plat::driver::headless::HeadlessDriver>();
        screen_ = owned.get();
        plat::window::Desktop::init(std::move(owned), plat::draw::FontLibrary::instance());
        window_ = CreateWindowEx(0, "Static", "bench", WS_POPUP | WS_VISIBLE, 100, 100, 300, 60,
                                 nullptr, nullptr, nullptr, nullptr);
        field_ = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                10, 10, 108, 26, window_, nullptr, nullptr, nullptr);
        std::string text;
        for (int i = 0; i < length; ++i) {
            text += static_cast<char>('0' + i % 10);
        }
        SetWindowText(field_, text.c_str());
        SetFocus(field_);
        SendMessage(field_, EM_SETSEL, static_cast<WPARAM>(length), length);
        pump();
    }
    ~Field() { plat::window::Desktop::reset(); }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    plat::driver::headless::HeadlessDriver& screen() { return *screen_; }
    HWND field() const { return field_; }

    // Handles every message and paint that is ready, as the program's loop does.
    void pump() {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }

private:
    plat::driver::headless::HeadlessDriver* screen_ = nullptr;
    HWND window_ = nullptr;
    HWND field_ = nullptr;
};

void BM_TypeCharacter(benchmark::State& state) {
    // One character short of the length, so that the typed one fits under the limit.
    Field field(static_cast<int>(state.range(0)) - 1);
    for (auto _ : state) {
        field.screen().type_text("5");
        field.pump();
        field.screen().press_key(VK_BACK);
        field.pump();
    }
    state.SetLabel("type and backspace");
}
BENCHMARK(BM_TypeCharacter)->Arg(10)->Arg(kFieldLimit)->Unit(benchmark::kMicrosecond);

void BM_ArrowKey(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    bool left = true;
    for (auto _ : state) {
        field.screen().press_key(left ? VK_LEFT : VK_RIGHT);
        field.pump();
        left = !left;
    }
}
BENCHMARK(BM_ArrowKey)->Arg(10)->Arg(kFieldLimit)->Unit(benchmark::kMicrosecond);

void BM_TypeAtOnce(benchmark::State& state) {
    Field field(0);
    const std::string text(static_cast<std::size_t>(state.range(0)), '7');
    for (auto _ : state) {
        state.PauseTiming();
        SetWindowText(field.field(), "");
        field.pump();
        state.ResumeTiming();
        field.screen().type_text(text);
        field.pump();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TypeAtOnce)
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->Arg(kFieldLimit)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
