#include <QApplication>
#include <memory>

#include "platform/widgets/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int main(int argc, char* argv[]) {
    QApplication qt(argc, argv);
    platform::TApplication application(argc > 0 ? argv[0] : "pavimo");
    application.SetIcon(":/pavimo.ico");

    const auto form1 = std::make_unique<ui::TForm1>();
    const auto form2 = std::make_unique<ui::TForm2>(*form1);

    return application.MessageLoop();
}
