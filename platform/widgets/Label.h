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

private:
    std::string caption_;
};

}  // namespace platform
