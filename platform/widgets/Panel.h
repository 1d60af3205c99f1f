#pragma once

#include <optional>
#include <vector>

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
    std::optional<TColor> Background() const override { return color_; }
    TBevelCut BevelOuter = TBevelCut::Raised;

    // The bevel's four edges in the panel's own coordinates, each with whether it takes the light
    // colour or the shadow's.
    struct Edge {
        TRect Rect;
        bool Light;
    };
    std::vector<Edge> BevelEdges() const;

protected:
    void Paint(TPainter& painter) const override;

private:
    std::optional<TColor> color_;
};

}  // namespace platform
