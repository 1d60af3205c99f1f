#include "platform/widgets/Control.h"

#include "platform/widgets/Application.h"

namespace platform {

TControl::TControl(TControl* parent) : parent_(parent) {
    if (parent != nullptr) {
        parent->controls_.emplace_back(this);
    }
}

TRect TControl::BoundsRect() const {
    return {Left(), Top(), Left() + Width(), Top() + Height()};
}

void TControl::Fire(const std::function<void()>& handler) {
    if (handler && Application != nullptr) {
        Application->Run(handler);
    }
}

}  // namespace platform
