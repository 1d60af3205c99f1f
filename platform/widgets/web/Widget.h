#pragma once

// The page's window behind a form. Only the backend and its test interface include this.

#include "platform/widgets/Form.h"
#include "platform/widgets/Scale.h"

namespace platform::backend {

// A window as the page knows it: by this object's address.
class Widget {
public:
    explicit Widget(TForm& form) : form_(form) {}
    TForm& Form() const { return form_; }
    TScale Scale() const { return scale_; }
    // A pixel of the canvas as the game pixel it shows.
    TPoint ToClient(int x, int y) const { return scale_.Down(TPoint{x, y}); }
    void SetScale(TScale scale) { scale_ = scale; }

private:
    TForm& form_;
    // The scale of the pixels the canvas shows.
    TScale scale_;
};

}  // namespace platform::backend
