#pragma once

#include <vector>

#include "platform/widgets/Control.h"
#include "platform/widgets/Form.h"

namespace platform::backend {

// What the page keeps for a control: the page draws each window into one canvas itself, so a
// control is only its place in its parent's back-to-front order and whether it is drawn.
class Widget {
public:
    explicit Widget(TControl& control) : control_(control) {}
    TControl& Control() const { return control_; }

    // The controls on this one, back to front.
    std::vector<Widget*> Children;
    // ShowChild's answer; a window's own showing is the page's.
    bool Shown = true;

private:
    TControl& control_;
};

// A window that goes is painted no more.
void Forget(TForm& form);

inline Widget* WebOf(const TControl& control) {
    return control.Handle();
}

}  // namespace platform::backend
