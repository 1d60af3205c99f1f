#pragma once

#include "platform/core/Graphics.h"
#include "platform/widgets/Control.h"

namespace platform {

enum class TBevelCut { None, Lowered, Raised };

// A plain area of one colour with a bevel of one pixel along its edge.
// Controls placed on it stand on its colour.
class TPanel : public TControl {
public:
    TPanel(TControl* parent, int left, int top, int width, int height);
    ~TPanel() override;

    void SetColor(TColor color);
    TColor Color() const;
    TBevelCut BevelOuter = TBevelCut::Raised;
};

}  // namespace platform
