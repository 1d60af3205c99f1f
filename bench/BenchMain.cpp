// main() for benchmarks of the windows: Qt's offscreen platform, no display needed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/widgets/Application.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    platform::TApplication application("pavimo");
    // A report would block on a message box and means the figures measure a failure.
    application.SetErrorReport([](const std::string&, const std::string& text) {
        std::fprintf(stderr, "error report: %s\n", text.c_str());
        std::exit(1);
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
