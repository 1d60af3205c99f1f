#pragma once

#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "ui/Maker.h"

namespace ui {

// The maker's credit, as the About window shows it; its addresses are in ui/Maker.h.
inline constexpr const char* kCredit = "© A. Tessera";

// The About window.
class TForm2 : public platform::TForm {
public:
    // The main window: disabled while this one is up, and the owner of its shell requests.
    explicit TForm2(platform::TForm& mainWindow);
    ~TForm2() override;

    platform::TPanel* Panel1;
    platform::TImage* Image1;  // the logo
    platform::TLabel* Label1;  // the product and version; opens the web page
    platform::TLabel* Label3;  // the credit; opens a mail to the maker

    void FormClose();
    void Label1Click();
    void Label3Click();

private:
    platform::TForm& mainWindow_;
};

extern TForm2* Form2;

}  // namespace ui
