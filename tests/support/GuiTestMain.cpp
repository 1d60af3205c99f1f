// main() for tests that need windows: the application on a screen of its own,
// made only when tests run, so that listing them needs no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/widgets/Application.h"
#include "platform/widgets/Testing.h"

namespace {

class WindowsEnvironment : public testing::Environment {
public:
    WindowsEnvironment(int& argc, char** argv) : argc_(argc), argv_(argv) {}

    void SetUp() override {
        platform::testing::UseOffscreenScreen();
        application_ = std::make_unique<platform::TApplication>(argc_, argv_);
        application_->SetTitle("pavimo");
    }

    void TearDown() override { application_.reset(); }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<platform::TApplication> application_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new WindowsEnvironment(argc, argv));
    // The result by exit: on the page main has slept in the browser's event loop, and what it
    // returns from there reaches no one.
    std::exit(RUN_ALL_TESTS());
}
