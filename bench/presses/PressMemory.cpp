// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Presses the picture window's button many times, each through to the painted
// area, and prints the memory held after a few presses and after all of them.
#include "PressWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

// Presses made before the first reading, so that first-time allocations do not count as growth. It
// is also the smallest total accepted.
constexpr long settlingPresses = 10;
constexpr long defaultPresses = 10000;

struct MemoryReading {
    // Stays -1 when the status file yields no VmRSS line.
    long residentKiB = -1;
    long long heapInUse = 0;
    long long heapMapped = 0;
};

MemoryReading ReadMemory()
{
    MemoryReading reading;
    std::ifstream status("/proc/self/status");
    // For a line such as "VmRSS:   51200 kB", substr(6) drops the label, and stol skips the blanks
    // and stops at the unit, giving 51200.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            reading.residentKiB = std::stol(line.substr(6));
    // glibc counts blocks it got through mmap in hblkhd and not in uordblks, so growth in large
    // buffers shows only in the second figure.
    const struct mallinfo2 heap = mallinfo2();
    reading.heapInUse = static_cast<long long>(heap.uordblks);
    reading.heapMapped = static_cast<long long>(heap.hblkhd);
    return reading;
}

void Print(const char* when, const MemoryReading& m)
{
    std::printf("%-22s VmRSS %7ld KiB, heap in use %10lld B, heap mmapped %9lld B\n", when, m.residentKiB,
                m.heapInUse, m.heapMapped);
}

// False as soon as a press fails to decode and paint a new picture.
bool PressUntil(PressWindow& window, long& done, long total)
{
    // The caller's counter is advanced directly, so a second call goes on where the first stopped.
    // If the third press fails, done is left at 2 and the caller reports press 3.
    for (; done < total; ++done)
        if (!window.Press())
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    PreferOffscreenPlatform();
    QApplication qt(argc, argv);
    // strtol gives 0 for text that is not a number, which the minimum below turns into the usage
    // message.
    const long total = argc > 1 ? std::strtol(argv[1], nullptr, 10) : defaultPresses;
    if (total < settlingPresses) {
        std::fprintf(stderr, "usage: press_memory [presses, at least %ld]\n", settlingPresses);
        return 2;
    }
    PressWindow window;

    long done = 0;
    QElapsedTimer timer;
    timer.start();
    if (!PressUntil(window, done, settlingPresses)) {
        std::fprintf(stderr, "press %ld did not decode and paint a new picture\n", done + 1);
        return 1;
    }
    const MemoryReading early = ReadMemory();
    if (!PressUntil(window, done, total)) {
        std::fprintf(stderr, "press %ld did not decode and paint a new picture\n", done + 1);
        return 1;
    }
    // Taken before the late reading; the time covers all presses and the early reading between
    // them.
    const double seconds = timer.nsecsElapsed() / 1e9;
    const MemoryReading late = ReadMemory();

    const std::string earlyLabel = "after " + std::to_string(settlingPresses) + " presses:";
    const std::string lateLabel = "after " + std::to_string(total) + " presses:";
    Print(earlyLabel.c_str(), early);
    Print(lateLabel.c_str(), late);
    // Zero when just the settling presses were asked for, hence the guard on the division below.
    // With the default total it is 9990, so 99900 bytes of growth would print as +10.0 B per
    // press.
    const long later = total - settlingPresses;
    std::printf("growth over %ld presses: VmRSS %+ld KiB, heap in use %+lld B (%+.1f B per press), heap mmapped %+lld B\n",
                later, late.residentKiB - early.residentKiB, late.heapInUse - early.heapInUse,
                later > 0 ? double(late.heapInUse - early.heapInUse) / double(later) : 0.0,
                late.heapMapped - early.heapMapped);
    std::printf("%ld presses in %.1f s (%.0f us per press)\n", total, seconds, seconds * 1e6 / double(total));
    return 0;
}
