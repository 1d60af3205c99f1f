// What a player waits for: one tile click, one deal, and the main window coming up.
#include <benchmark/benchmark.h>

#include "bench/BenchWindow.h"
#include "ui/Unit1.h"

namespace {

// A tile beside the hole, clicked over and over: a move, then the move back.
void BM_TileClick(benchmark::State& state) {
    bench_support::BenchWindow window;
    ui::TForm1& form = window.Start();
    ui::MImage* hole = nullptr;
    for (int index = 1; index <= board::kCellCount; ++index) {
        const board::Cell cell = board::CellOf(index);
        if (form.Tiles(cell.Column, cell.Row)->Piece == board::kHole) {
            hole = form.Tiles(cell.Column, cell.Row);
        }
    }
    const board::Cell holeCell = board::CellOf(hole->Tag);
    const board::Cell besideCell = holeCell.Column > 1
                                       ? board::Cell{holeCell.Column - 1, holeCell.Row}
                                       : board::Cell{holeCell.Column + 1, holeCell.Row};
    ui::MImage* const tiles[2] = {form.Tiles(besideCell.Column, besideCell.Row), hole};
    std::size_t next = 0;
    for (auto _ : state) {
        form.ImgClick(tiles[next]);
        next ^= 1u;
    }
}
BENCHMARK(BM_TileClick);

void BM_Mix(benchmark::State& state) {
    bench_support::BenchWindow window;
    ui::TForm1& form = window.Start();
    for (auto _ : state) {
        form.Mix();
    }
}
BENCHMARK(BM_Mix);

// From creating the main window to its first dealt board, with the saved progress in place.
void BM_MainWindowStartUp(benchmark::State& state) {
    bench_support::BenchWindow window;
    window.Start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(&window.Start());
    }
}
BENCHMARK(BM_MainWindowStartUp)->Unit(benchmark::kMicrosecond);

}  // namespace
