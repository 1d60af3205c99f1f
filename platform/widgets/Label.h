#pragma once

#include <string>

#include "platform/widgets/Control.h"

namespace platform {

// A line of text that sizes itself to its caption. It draws one line, left
// aligned, on its parent's colour, and reports left clicks.
class TLabel : public TControl {
public:
    TLabel(TControl* parent, int left, int top);
    ~TLabel() override;

    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }
    bool TakesMouse() const override { return true; }

protected:
    void AboutToShow() override;
    void Paint(TPainter& painter) const override;
    void FontChanged() override { AdjustSize(); }

private:
    void AdjustSize();

    std::string caption_;
    bool measured_ = false;
};

}  // namespace platform
