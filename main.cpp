#include <memory>

#include "platform/widgets/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int main(int argc, char* argv[]) {
    platform::TApplication application(argc, argv);
    application.SetIcon(":/pavimo.ico");

    const auto form1 = std::make_unique<ui::TForm1>();
    const auto form2 = std::make_unique<ui::TForm2>(*form1);

    return application.MessageLoop();
}
