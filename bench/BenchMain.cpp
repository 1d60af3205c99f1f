// main() for benchmarks of the windows: a screen of their own, no display needed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/widgets/Application.h"
#include "platform/widgets/Testing.h"

int main(int argc, char** argv) {
    platform::testing::UseOffscreenScreen();
    platform::TApplication application(argc, argv);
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
