#pragma once

#include <string>

#include "platform/widgets/Control.h"
#include "platform/widgets/Fonts.h"

namespace platform {

// A line of text that sizes itself to its caption. It draws one line, left
// aligned, on its parent's colour, and reports left clicks.
class TLabel : public TControl {
public:
    TLabel(QWidget* parent, int left, int top);
    ~TLabel() override;

    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }
    void SetFont(const TFont& font);
    const TFont& Font() const { return font_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AdjustSize();

    std::string caption_;
    TFont font_;
    bool shown_ = false;
};

}  // namespace platform
