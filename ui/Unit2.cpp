#include "ui/Unit2.h"

#include "ui/Unit1.h"

namespace ui {

TForm2* Form2 = nullptr;

TForm2::TForm2() : TForm(Border::Single, 260, 145, "О программе...") {
    OnClose = [this] { FormClose(); };
}

void TForm2::FormClose() {
    Form1->SetEnabled(true);
}

}  // namespace ui
