// A drag across a 1920 × 1080 table: the real window, offscreen, Spider dealt
// with a fixed number, a run of five cards taken from the first tableau pile
// and carried 1600 pixels right and 640 down in 20 pointer steps, each step
// painted before the next (the event loop runs the view's update as the
// window system would). The run is dropped on bare table and goes back, so
// every drag starts from the same table.
//
//   BM_Drag       press, 20 steps, release: what the player's drag costs
//   BM_DragSteps  the 20 steps alone
// Counters: painted_px is the area of the view's paint regions per drag (or
// per 20 steps), paints the number of paint events.
#include "../../tests/shell/drag_fixture.h"

#include "shell/main_window.h"
#include "shell/table_view.h"

#include "engine/engine.h"

#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vellamor;
using namespace vellamor::shell;
using namespace vellamor::shell::testing;

namespace {

constexpr QSize kTable(1920, 1080);

// Adds up what the view is asked to paint.
struct PaintCounter : QObject {
    long long pixels = 0, paints = 0;
    bool eventFilter(QObject*, QEvent* ev) override {
        if (ev->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(ev)->region()) pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};

struct Fixture {
    ProgramFixture program;
    std::unique_ptr<TfrmMain> window;
    TableView* view = nullptr;
    PaintCounter counter;
    DragPath path;

    Fixture() {
        program.writeSettings(normalWindow(kTable.width() + 40, kTable.height() + 160));
        window = program.start();
        if (!window) return;
        view = window->table();
        // The table area exactly 1920 × 1080 whatever the bars take.
        window->resize(window->size() + (kTable - view->size()));
        QApplication::processEvents();
        window->startGame(kSpiderGame, 12345);
        arrangeRun(window->engine(), tableau(0), kSpadesRun);
        window->redrawTable();
        QApplication::processEvents();
        path = runDragPath(window->engine(), tableau(0), int(kSpadesRun.size()), QPoint(1600, 640));
        view->installEventFilter(&counter);
    }
    bool ready() const { return view && view->size() == kTable; }

    void press() {
        sendMouse(view, QEvent::MouseButtonPress, path.from);
        QApplication::processEvents();
    }
    void steps() {
        for (const QPoint& at : path.steps) {
            sendMouse(view, QEvent::MouseMove, at);
            QApplication::processEvents();
        }
    }
    void release() {
        sendMouse(view, QEvent::MouseButtonRelease, path.steps.back());
        QApplication::processEvents();
    }
};

Fixture* fixture() {
    static int argc = 1;
    static char name[] = "bench_drag";
    static char* argv[] = {name, nullptr};
    static QTemporaryDir dir;
    static QApplication* app = [] {
        // A screen of 1920 × 1200, so the window fits the cards as a player's would.
        const QString config = dir.filePath(QStringLiteral("screen.json"));
        QFile f(config);
        f.open(QIODevice::WriteOnly);
        f.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1200,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        return new QApplication(argc, argv);
    }();
    (void)app;
    static Fixture* f = new Fixture;
    return f;
}

void report(benchmark::State& state, long long pixels, long long paints) {
    const double n = double(state.iterations());
    state.counters["painted_px"] = double(pixels) / n;
    state.counters["paints"] = double(paints) / n;
}

void BM_Drag(benchmark::State& state) {
    Fixture& f = *fixture();
    if (!f.ready()) return state.SkipWithError("the window did not start with a 1920 x 1080 table");
    f.counter.pixels = f.counter.paints = 0;
    for (auto _ : state) {
        f.press();
        f.steps();
        f.release();
    }
    report(state, f.counter.pixels, f.counter.paints);
}
BENCHMARK(BM_Drag)->Unit(benchmark::kMillisecond);

void BM_DragSteps(benchmark::State& state) {
    Fixture& f = *fixture();
    if (!f.ready()) return state.SkipWithError("the window did not start with a 1920 x 1080 table");
    long long pixels = 0, paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.press();
        const long long px0 = f.counter.pixels, n0 = f.counter.paints;
        state.ResumeTiming();
        f.steps();
        state.PauseTiming();
        pixels += f.counter.pixels - px0;
        paints += f.counter.paints - n0;
        f.release();
        state.ResumeTiming();
    }
    report(state, pixels, paints);
}
BENCHMARK(BM_DragSteps)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
