// main() for tests that need widgets: a QApplication on the offscreen platform,
// made only when tests run, so that listing them needs no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/widgets/Application.h"

namespace {

class QtEnvironment : public testing::Environment {
public:
    QtEnvironment(int& argc, char** argv) : argc_(argc), argv_(argv) {}

    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        qt_ = std::make_unique<QApplication>(argc_, argv_);
        application_ = std::make_unique<platform::TApplication>("pavimo");
    }

    void TearDown() override {
        application_.reset();
        qt_.reset();
    }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> qt_;
    std::unique_ptr<platform::TApplication> application_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new QtEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
