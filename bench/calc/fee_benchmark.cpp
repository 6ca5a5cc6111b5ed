#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "bench/calc/fee_baselines.h"
#include "bench/calc/fee_inputs.h"
#include "calc/fee.h"

// CalculateFeeText beside two conventional baselines, on a typical and a hard mix of inputs. At
// the end, the ratios of the calculator's time to each baseline's, measured in this run.
namespace {

using quorvane::calc::bench::FeeFields;
using FeeText = void (*)(const char*, const char*, const char*, char*);

void run_mix(benchmark::State& state, FeeText fee_text, std::span<const FeeFields> mix) {
    char buffer[100];
    for (auto _ : state) {
        for (const FeeFields& fields : mix) {
            fee_text(fields.power, fields.minutes, fields.price, buffer);
            benchmark::DoNotOptimize(buffer);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mix.size()));
}

void register_benchmarks() {
    const std::pair<const char*, std::span<const FeeFields>> mixes[] = {
        {"typical", quorvane::calc::bench::typical_fees()},
        {"hard", quorvane::calc::bench::hard_fees()},
    };
    const std::pair<const char*, FeeText> functions[] = {
        {"CalculateFeeText", &CalculateFeeText},
        {"StrtodBaseline", &quorvane::calc::bench::strtod_fee_text},
        {"FromCharsBaseline", &quorvane::calc::bench::from_chars_fee_text},
    };
    for (const auto& [mix_name, mix] : mixes) {
        for (const auto& [function_name, function] : functions) {
            const std::string name = std::string(function_name) + "/" + mix_name;
            benchmark::RegisterBenchmark(name.c_str(), run_mix, function, mix);
        }
    }
}

// The console output, then the CPU time per fee of the calculator over each baseline's: the
// median over repetitions when there are several (--benchmark_repetitions), which stands up
// better to a busy machine than a single run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                // A median comes after the repetitions it sums up, and replaces them.
                times_[run.run_name.str()] = run.GetAdjustedCPUTime();
            }
        }
    }

    void print_ratios() const {
        std::printf(
            "\nCalculateFeeText time over baseline time (targets: typical <= 1.0 of\n"
            "FromChars and <= 0.4 of Strtod; hard <= 1.5 of FromChars):\n");
        for (const char* mix : {"typical", "hard"}) {
            for (const char* baseline : {"StrtodBaseline", "FromCharsBaseline"}) {
                const auto own = times_.find(std::string("CalculateFeeText/") + mix);
                const auto other = times_.find(std::string(baseline) + "/" + mix);
                if (own != times_.end() && other != times_.end()) {
                    std::printf("  %-8s / %-18s %.2f\n", mix, baseline,
                                own->second / other->second);
                }
            }
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    register_benchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
