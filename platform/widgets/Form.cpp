#include "platform/widgets/Form.h"

#include "platform/widgets/Application.h"

namespace platform {

TForm::~TForm() {
    if (Application != nullptr) {
        Application->FormDestroyed(this);
    }
}

}  // namespace platform
