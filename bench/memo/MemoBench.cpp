// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Keys, caret moves, caret blinks and window resizes in Quillon's text box beside
// a plain QPlainTextEdit with the same settings, each through to the repaint, on
// 1 MB and 10 MB in short lines, one 100 KB line and one 1 MB line. Prints the
// median and worst time, the instructions and the heap the text holds.
#include "InstructionCounter.h"
#include "PaintCounter.h"
#include "frame/controls/Memo.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int keysPerRun = 21;

struct Text {
    const char* name;
    QString (*make)();
};

QString Words(qsizetype size, const QString& lineEnd)
{
    const QString line = QStringLiteral("the quick brown fox jumps over the lazy dog, twice or more") + lineEnd;
    QString text;
    text.reserve(size + line.size());
    while (text.size() < size)
        text += line;
    return text;
}

const Text texts[] = {
    {"1 MB in lines", [] { return Words(1 << 20, "\n"); }},
    {"10 MB in lines", [] { return Words(10 << 20, "\n"); }},
    {"one 100 KB line", [] { return Words(100 << 10, " "); }},
    {"one 1 MB line", [] { return Words(1 << 20, " "); }},
};

long long HeapInUse()
{
    return static_cast<long long>(mallinfo2().uordblks);
}

// Quillon's window in little: a 284 × 162 client with the box below a 32-pixel strip,
// in the window's font; the box holds the text with the caret in its middle.
class BoxWindow {
public:
    BoxWindow(bool quillon, const QString& text)
    {
        // What the last window left to be deleted later is not this one's to count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const long long before = HeapInUse();
        QFont font("Tahoma");
        font.setPixelSize(11);
        window_.setFont(font);
        window_.resize(284, 162);
        if (quillon) {
            auto* memo = new TMemo(&window_);
            memo->SetBounds(0, 32, 284, 130);
            box_ = memo;
        } else {
            box_ = new QPlainTextEdit(&window_);
            box_->setGeometry(0, 32, 284, 130);
            box_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            box_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box_->setTabChangesFocus(true);
        }
        box_->setPlainText(text);
        PutCaret(0.5);
        window_.show();
        window_.activateWindow();
        (void)QTest::qWaitForWindowActive(&window_);
        box_->setFocus();
        box_->ensureCursorVisible();
        Settle();
        if (!box_->viewport()->rect().contains(box_->cursorRect()))
            throw std::runtime_error("the caret is out of view");
        heldBytes_ = HeapInUse() - before;
    }

    QPlainTextEdit& Box() { return *box_; }

    // Moves the caret to a share of the text, in view.
    void PutCaret(double share)
    {
        QTextCursor caret = box_->textCursor();
        caret.setPosition(int((box_->document()->characterCount() - 1) * share));
        box_->setTextCursor(caret);
        box_->ensureCursorVisible();
        Settle();
    }
    QWidget& Window() { return window_; }
    long long HeldBytes() const { return heldBytes_; }

    // Delivers what the last input posted, the repaint included.
    static void Settle() { QApplication::processEvents(); }

private:
    QWidget window_;
    QPlainTextEdit* box_ = nullptr;
    long long heldBytes_ = 0;
};

struct Figures {
    double medianMs = 0;
    double worstMs = 0;
    double instructions = -1;
};

using Action = std::function<void(BoxWindow&, int)>;

// Runs the action once per iteration, each time through to the repaint.
Figures Measure(benchmark::State& state, BoxWindow& box, const Action& action)
{
    static InstructionCounter counter;
    std::vector<double> ms;
    std::vector<double> instructions;
    int step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        counter.Start();
        action(box, step++);
        BoxWindow::Settle();
        instructions.push_back(double(counter.Stop()));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
    }
    Figures figures;
    if (ms.empty())
        return figures;
    std::sort(ms.begin(), ms.end());
    std::sort(instructions.begin(), instructions.end());
    figures.medianMs = ms[ms.size() / 2];
    figures.worstMs = ms.back();
    if (counter.Available())
        figures.instructions = instructions[instructions.size() / 2];
    state.counters["median_ms"] = figures.medianMs;
    state.counters["worst_ms"] = figures.worstMs;
    if (counter.Available())
        state.counters["Minstr"] = figures.instructions / 1e6;
    return figures;
}

struct Row {
    std::string text;
    std::string measure;
    std::string box;
    Figures figures;
    long long heldBytes = 0;
};
std::vector<Row> rows;

struct Measurement {
    const char* name;
    // Where the caret stands, as a share of the text.
    double caretAt;
    Action action;
};

// A letter, then a Backspace that takes it away again.
void Key(BoxWindow& w, int step)
{
    QTest::keyClick(&w.Box(), step % 2 ? Qt::Key_Backspace : Qt::Key_X);
}

const Measurement measurements[] = {
    {"key", 0.5, Key},
    {"key at the start", 0, Key},
    {"key at the end", 1, Key},
    {"caret move", 0.5,
     [](BoxWindow& w, int step) { QTest::keyClick(&w.Box(), step % 2 ? Qt::Key_Left : Qt::Key_Right); }},
};

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The caret blinking on its own for a while: the processor time of one blink.
void RegisterBlink(const Text& text, bool quillon)
{
    const char* boxName = quillon ? "quillon" : "plain";
    const std::string name = std::string("caret blink/") + text.name + "/" + boxName;
    benchmark::RegisterBenchmark(name.c_str(), [&text, quillon, boxName](benchmark::State& state) {
        BoxWindow box(quillon, text.make());
        PaintCounter painted(*box.Box().viewport());
        constexpr int flashTime = 100;
        constexpr int watchMs = 2000;
        QApplication::setCursorFlashTime(flashTime);
        // The blink timer starts anew with the focus.
        box.Box().clearFocus();
        box.Box().setFocus();
        double cpu = 0;
        for (auto _ : state) {
            const double start = ProcessCpuSeconds();
            QTest::qWait(watchMs);
            cpu = ProcessCpuSeconds() - start;
            state.SetIterationTime(cpu);
        }
        QApplication::setCursorFlashTime(0);
        Figures figures;
        figures.medianMs = figures.worstMs = cpu * 1000 / std::max(1, painted.paints);
        state.counters["cpu_ms_per_blink"] = figures.medianMs;
        state.counters["blinks"] = painted.paints;
        rows.push_back({text.name, "caret blink (processor time)", boxName, figures, box.HeldBytes()});
    })->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void Register(const Text& text, bool quillon)
{
    const char* boxName = quillon ? "quillon" : "plain";
    for (const Measurement& m : measurements) {
        const std::string name = std::string(m.name) + "/" + text.name + "/" + boxName;
        benchmark::RegisterBenchmark(name.c_str(), [&text, &m, quillon, boxName](benchmark::State& state) {
            BoxWindow box(quillon, text.make());
            box.PutCaret(m.caretAt);
            const Figures figures = Measure(state, box, m.action);
            state.counters["held_MB"] = double(box.HeldBytes()) / (1 << 20);
            rows.push_back({text.name, m.name, boxName, figures, box.HeldBytes()});
        })->Iterations(keysPerRun)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}

void RegisterResize(const Text& text, bool quillon)
{
    const char* boxName = quillon ? "quillon" : "plain";
    const std::string name = std::string("resize/") + text.name + "/" + boxName;
    benchmark::RegisterBenchmark(name.c_str(), [&text, quillon, boxName](benchmark::State& state) {
        BoxWindow box(quillon, text.make());
        // Wider and back, so that the lines break anew each time.
        const Figures figures = Measure(state, box, [](BoxWindow& w, int step) {
            const int width = step % 2 ? 284 : 300;
            w.Window().resize(width, 162);
            w.Box().setGeometry(0, 32, width, 130);
        });
        rows.push_back({text.name, "resize", boxName, figures, box.HeldBytes()});
    })->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void PrintTable()
{
    std::printf("\n| text | what | box | median ms | worst ms | M instructions | heap held MB |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const Row& row : rows) {
        char instructions[32] = "(no counter)";
        if (row.figures.instructions >= 0)
            std::snprintf(instructions, sizeof instructions, "%.1f", row.figures.instructions / 1e6);
        std::printf("| %s | %s | %s | %.2f | %.2f | %s | %.1f |\n", row.text.c_str(), row.measure.c_str(),
                    row.box.c_str(), row.figures.medianMs, row.figures.worstMs, instructions,
                    double(row.heldBytes) / (1 << 20));
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    // No blinking but where the blink is measured.
    QApplication::setCursorFlashTime(0);
    if (!InstructionCounter().Available())
        std::printf("no instruction counter here (perf_event_open refused): that column stays empty\n");
    // The fonts and the style loaded once before any window is counted.
    for (const bool quillon : {true, false})
        BoxWindow(quillon, Words(10000, " "));
    for (const Text& text : texts)
        for (const bool quillon : {true, false})
            Register(text, quillon);
    for (const bool quillon : {true, false})
        for (const Text* text : {&texts[0], &texts[3]})
            RegisterBlink(*text, quillon);
    for (const bool quillon : {true, false})
        RegisterResize(texts[3], quillon);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
