// What only a toolkit does, the same table on every one: a window shows the layer's own picture
// of it, pixel for pixel, text included, however its controls changed since; and a click reaches
// the control whose pixel it is on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Testing.h"

namespace {

using platform::RGB;
using platform::TBitmap;
using platform::TPoint;
namespace layer = platform::testing;

constexpr platform::TColor kPanelColor = RGB(40, 90, 160);

// Every pixel different from its neighbours, so that a picture shifted by one shows.
TBitmap Pattern(int width, int height) {
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.SetPixel(x, y,
                            RGB(static_cast<std::uint8_t>(x * 11), static_cast<std::uint8_t>(y * 7),
                                static_cast<std::uint8_t>(x ^ y)));
        }
    }
    return bitmap;
}

// The screen's scale a window is shown at, as its grab says; a toolkit that gives the game's pixels
// back says none.
platform::TScale ScaleOf(const TBitmap& shown, const platform::TForm& form) {
    return {platform::kUnscaledDpi * shown.Width() / form.Width()};
}

// A window with a lowered panel holding a picture, and a line of text beside it.
class BackendTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<platform::TForm>(platform::TForm::Border::None, 140, 80,
                                                 "conformance");
        panel = new platform::TPanel(form.get(), 10, 10, 60, 40);
        panel->SetColor(kPanelColor);
        panel->BevelOuter = platform::TBevelCut::Lowered;
        image = new platform::TImage(panel, 5, 5, 20, 20);
        image->SetPicture(Pattern(20, 20));
        label = new platform::TLabel(form.get(), 80, 10);
        label->SetFont({"MS Sans Serif", 13, RGB(0, 0, 255)});
        label->SetCaption("Ag");
        for (platform::TControl* control :
             {static_cast<platform::TControl*>(image), static_cast<platform::TControl*>(label)}) {
            control->OnClick = [this, control] { clicked.push_back(control); };
        }
        form->Show();
        ASSERT_TRUE(layer::WaitUntilShown(*form));
    }

    void TearDown() override { form.reset(); }

    // The layer's picture of the window at the scale it is shown at.
    TBitmap Picture(const TBitmap& shown) { return layer::Composed(*form, ScaleOf(shown, *form)); }

    // What the window shows at the screen's first pixel of a game pixel.
    platform::TColor ShownAt(int x, int y) {
        const TBitmap shown = layer::Grab(*form);
        const platform::TScale scale = ScaleOf(shown, *form);
        return shown.Pixel(scale.Up(x), scale.Up(y));
    }

    // The window on screen becomes the layer's picture of it, once the toolkit has painted.
    ::testing::AssertionResult ShowsItsPicture() {
        if (layer::WaitFor([this] {
                const TBitmap shown = layer::Grab(*form);
                return shown == Picture(shown);
            })) {
            return ::testing::AssertionSuccess();
        }
        const TBitmap shown = layer::Grab(*form);
        const TBitmap composed = Picture(shown);
        if (shown.Width() != composed.Width() || shown.Height() != composed.Height()) {
            return ::testing::AssertionFailure()
                   << "shown " << shown.Width() << "x" << shown.Height() << ", composed "
                   << composed.Width() << "x" << composed.Height();
        }
        int differing = 0;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                differing += shown.Pixel(x, y) != composed.Pixel(x, y) ? 1 : 0;
            }
        }
        return ::testing::AssertionFailure() << differing << " pixels differ";
    }

    std::unique_ptr<platform::TForm> form;
    platform::TPanel* panel = nullptr;
    platform::TImage* image = nullptr;
    platform::TLabel* label = nullptr;
    std::vector<platform::TControl*> clicked;
};

TEST_F(BackendTest, AWindowShowsTheLayersPictureOfItWithItsText) {
    EXPECT_TRUE(ShowsItsPicture());
    // The picture at its place, unscaled but for the screen's scale; the bevel's shadow at the
    // panel's top-left corner.
    EXPECT_EQ(ShownAt(15, 15), Pattern(20, 20).Pixel(0, 0));
    EXPECT_EQ(ShownAt(34, 34), Pattern(20, 20).Pixel(19, 19));
    EXPECT_EQ(ShownAt(10, 10), layer::BevelColors(*panel).Shadow);
    EXPECT_EQ(ShownAt(40, 40), kPanelColor);
    // The toolkit drew the text in the label's colour, smoothed or not, inside the label.
    const TBitmap shown = layer::Grab(*form);
    int blue = 0;
    const platform::TRect area = ScaleOf(shown, *form).Up(label->ClientArea());
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            const platform::TColor pixel = shown.Pixel(x, y);
            blue += (pixel & 0xff) > ((pixel >> 16) & 0xff) + 60 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 10) << "the label at " << area.Left << "," << area.Top << " is " << area.Width()
                        << "x" << area.Height();
}

TEST_F(BackendTest, WhatChangedIsShownAgainAndLeavesNoTrace) {
    ASSERT_TRUE(ShowsItsPicture());
    image->SetVisible(false);
    EXPECT_TRUE(ShowsItsPicture()) << "hidden";
    EXPECT_EQ(ShownAt(20, 20), kPanelColor);
    image->SetVisible(true);
    image->SetBounds(30, 12, 20, 20);
    EXPECT_TRUE(ShowsItsPicture()) << "moved";
    EXPECT_EQ(ShownAt(15, 15), kPanelColor);
    label->SetCaption("Agg");
    label->BringToFront();
    EXPECT_TRUE(ShowsItsPicture()) << "a longer caption";
    // A move draws into a picture several times between two paints.
    platform::TCanvas& canvas = image->Canvas();
    for (int step = 0; step < 6; ++step) {
        canvas.MoveTo(0, step * 3);
        canvas.LineTo(20, step * 3);
    }
    EXPECT_TRUE(ShowsItsPicture()) << "drawn into";
    EXPECT_EQ(ShownAt(42, 25), platform::kBlack);
}

TEST_F(BackendTest, AClickReachesTheControlWhosePixelItIsOn) {
    ASSERT_TRUE(ShowsItsPicture());
    struct Case {
        TPoint point;
        const char* reaches;
    };
    const Case cases[] = {
        {{15, 15}, "image"},                       // the picture's first pixel
        {{34, 34}, "image"},                       // its last
        {{35, 34}, "none"},                        // the panel beside it keeps the point
        {{14, 20}, "none"},  {{80, 10}, "label"},  // the text's first pixel
        {{79, 10}, "none"},                        // the window's face
    };
    for (const Case& c : cases) {
        clicked.clear();
        layer::Click(*form, c.point);
        std::string reached = "none";
        if (clicked.size() == 1) {
            reached = clicked[0] == image ? "image" : "label";
        } else if (clicked.size() > 1) {
            reached = "several";
        }
        EXPECT_EQ(reached, c.reaches) << c.point.X << "," << c.point.Y;
    }
}

}  // namespace
