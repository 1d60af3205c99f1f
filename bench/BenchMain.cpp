// main() for benchmarks of the windows: Qt's offscreen platform, no display needed.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/widgets/Application.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    platform::TApplication application("pavimo");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
