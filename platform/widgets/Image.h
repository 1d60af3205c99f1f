#pragma once

#include <optional>
#include <string>

#include "platform/core/Graphics.h"
#include "platform/widgets/Control.h"

namespace platform {

// A picture control: shows its bitmap unscaled from its top-left corner and
// reports presses, releases and clicks. Where it has no bitmap it draws nothing.
class TImage : public TControl {
public:
    TImage(TControl* parent, int left, int top, int width, int height);
    ~TImage() override;

    // The drawing surface. A control without a picture first gets a bitmap of its own size.
    TCanvas& Canvas();
    const TBitmap& Picture() const { return picture_; }
    // Replaces the picture; sized to it when AutoSize is set.
    void SetPicture(TBitmap picture);
    // A picture built into the program, decoded when the control is first shown.
    void SetStoredPicture(const std::string& resourcePath);

    bool AutoSize = false;
    bool TakesMouse() const override { return true; }

protected:
    // Decodes the stored picture.
    void AboutToShow() override;
    void Paint(TPainter& painter) const override;

private:
    void Changed();
    // Its window's paint count when it last asked to be drawn again.
    std::optional<unsigned> askedAt_;

    TBitmap picture_;
    std::string storedPicture_;
    TCanvas canvas_;
};

}  // namespace platform
