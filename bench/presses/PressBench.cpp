// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// A press of the picture window's button through to the painted area, beside
// the same decode and stretch done straight through libjpeg; prints their ratio.
#include "PressWindow.h"
#include "RawPress.h"
#include "frame/resources/ResourceStream.h"
#include "vistrel/Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* ratioName = "press/plain";
constexpr double goal = 1.10;

// The console's report, keeping the ratio the paired benchmark measured: its
// median where repetitions give one, else the single run.
class RatioKeepingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own report does.
    RatioKeepingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const auto ratio = run.counters.find(ratioName);
            if (!run.error_occurred && (single || median) && ratio != run.counters.end())
                ratio_ = ratio->second.value;
        }
    }

    // Zero until the paired benchmark has run.
    double Ratio() const { return ratio_; }

private:
    double ratio_ = 0;
};

// Pixels where the painted area and the plain stretch differ; the two must do the same work.
int DifferingPixels(const QImage& painted, const QImage& plain)
{
    if (painted.size() != plain.size())
        return painted.width() * painted.height();
    int differing = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            differing += painted.pixel(x, y) != plain.pixel(x, y);
    return differing;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    PreferOffscreenPlatform();
    QApplication qt(argc, argv);
    PressWindow window;
    const TResourceStream photo("MyImage_2", ResourceType::RCData);
    RawPress raw(photo.Remaining(), Form1->Image1->width(), Form1->Image1->height());

    if (!window.Press()) {
        std::fprintf(stderr, "a press did not decode and paint a new picture\n");
        return 1;
    }
    raw.Press();
    const int differing = DifferingPixels(window.PaintedArea(), raw.Area());
    std::printf("photograph: %lld bytes, picture area %dx%d, painted area equals the plain stretch: %s\n",
                static_cast<long long>(photo.Size()), Form1->Image1->width(), Form1->Image1->height(),
                differing == 0 ? "yes" : "NO");
    if (differing != 0) {
        std::fprintf(stderr, "%d pixels differ: the plain path does not do the same work\n", differing);
        return 1;
    }

    benchmark::RegisterBenchmark("PressToPaintedArea", [&window](benchmark::State& state) {
        for (auto _ : state) {
            if (!window.Press()) {
                state.SkipWithError("a press did not decode and paint a new picture");
                break;
            }
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlainDecodeAndStretch", [&raw](benchmark::State& state) {
        for (auto _ : state) {
            raw.Press();
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
    // Taken in turn, so that both see the same machine: other work on it
    // slows both alike instead of moving the ratio.
    benchmark::RegisterBenchmark("PressThenPlain", [&window, &raw](benchmark::State& state) {
        using Clock = std::chrono::steady_clock;
        Clock::duration press{};
        Clock::duration plain{};
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            if (!window.Press()) {
                state.SkipWithError("a press did not decode and paint a new picture");
                break;
            }
            const Clock::time_point pressed = Clock::now();
            raw.Press();
            benchmark::ClobberMemory();
            press += pressed - start;
            plain += Clock::now() - pressed;
        }
        if (plain.count() > 0)
            state.counters[ratioName] = double(press.count()) / double(plain.count());
    })->Unit(benchmark::kMicrosecond);

    RatioKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (reporter.Ratio() > 0)
        std::printf("press / plain = %.3f (goal <= %.2f), taken in turn\n", reporter.Ratio(), goal);
    return 0;
}
