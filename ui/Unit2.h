#pragma once

#include "platform/widgets/Form.h"

namespace ui {

// The About window.
class TForm2 : public platform::TForm {
public:
    TForm2();

    void FormClose();
};

extern TForm2* Form2;

}  // namespace ui
