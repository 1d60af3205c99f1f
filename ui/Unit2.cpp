/*
 * Builds the About window: a black panel holding a logo and two labels. N1Click disables the main
 * window and shows this one; FormClose enables it again. Clicks on the labels ask the shell to
 * open the web page or a new mail, with the main window as owner.
 */
#include "ui/Unit2.h"

#include <string>

#include "platform/widgets/Shell.h"

namespace ui {

// Cleared in the destructor only when it still points to the window being destroyed.
TForm2* Form2 = nullptr;

namespace {

constexpr int kClientWidth = 260;
constexpr int kClientHeight = 145;
constexpr platform::TColor kAqua = platform::RGB(0, 255, 255);
constexpr platform::TColor kLime = platform::RGB(0, 255, 0);

}  // namespace

TForm2::TForm2(platform::TForm& mainWindow)
    : TForm(Border::Single, kClientWidth, kClientHeight, "О программе..."),
      mainWindow_(mainWindow) {
    Form2 = this;
    SetFont({"MS Sans Serif", 11, std::nullopt});
    SetIcon(":/about.ico");
    OnClose = [this] { FormClose(); };

    Panel1 = new platform::TPanel(this, 0, 0, kClientWidth, kClientHeight);
    Panel1->SetColor(platform::kBlack);
    Panel1->BevelOuter = platform::TBevelCut::Lowered;

    // With AutoSize on, the stored picture may set the final size, so 75 by 40 only sets the
    // place.
    Image1 = new platform::TImage(Panel1, 5, 5, 75, 40);
    Image1->AutoSize = true;
    Image1->SetStoredPicture(":/logo.jpg");

    Label1 = new platform::TLabel(Panel1, 84, 8);
    Label1->SetCaption("Pavimo v 1.0");
    Label1->SetFont({"Comic Sans MS", 19, kAqua});
    Label1->SetCursor(platform::TCursor::HandPoint);
    Label1->SetHint(kWebAddress);
    Label1->OnClick = [this] { Label1Click(); };

    Label3 = new platform::TLabel(Panel1, 160, 32);
    Label3->SetCaption(kCredit);
    Label3->SetFont({"MS Sans Serif", 13, kLime});
    Label3->SetCursor(platform::TCursor::HandPoint);
    Label3->SetHint(kMailAddress);
    Label3->OnClick = [this] { Label3Click(); };
}

TForm2::~TForm2() {
    if (Form2 == this) {
        Form2 = nullptr;
    }
}

// Closing only hides this window; it lives until the program ends.
void TForm2::FormClose() {
    // Without this, the main window would stay disabled after N1Click.
    mainWindow_.SetEnabled(true);
}

void TForm2::Label1Click() {
    platform::ShellExec(&mainWindow_, "open", kWebAddress, "", nullptr, platform::kSwShow);
}

void TForm2::Label3Click() {
    // The mailto: prefix makes the shell open a new mail to the address rather than treat the
    // address as a file.
    const std::string mail = std::string("mailto:") + kMailAddress;
    platform::ShellExec(&mainWindow_, "open", mail.c_str(), "", nullptr, platform::kSwShow);
}

}  // namespace ui
