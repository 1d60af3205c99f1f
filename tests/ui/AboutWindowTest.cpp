/*
 * Tests the about window, form2, which the player opens from the main window's right-click menu.
 * Each test starts in the base fixture's private folder with picture 1 written and a board one
 * move from solved. The fixture's shell handler replaces the real opening of addresses with a list
 * of recorded requests, so label clicks can be counted without starting any program. The tests
 * check the window's built layout and how it is drawn when first shown. They also check its hints,
 * that the main window stays disabled and hands the player over while it is up, where it
 * reappears, and which inputs do nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include "platform/widgets/Shell.h"
#include "tests/ui/MainWindowFixture.h"

#ifdef _WIN32
#include "tests/support/SystemFonts.h"
#endif

namespace platform {

// Google Test finds this printer by argument-dependent lookup, so it must stay in the request's
// own namespace. A failed comparison of requests then prints their fields, with an absent
// parameter or folder shown as "(null)".
void PrintTo(const ShellRequest& request, std::ostream* out) {
    *out << "{" << request.Owner << ", " << request.Operation << ", " << request.File << ", "
         << request.Parameters.value_or("(null)") << ", " << request.Directory.value_or("(null)")
         << ", " << request.ShowCommand << "}";
}

}  // namespace platform

namespace {

using platform::TMouseButton;
using platform::TPoint;
using platform::TRect;
using testing_support::FormatBoard;
namespace layer = platform::testing;

// The hole is in the bottom row's third cell with 15 to its right, so ClickTile(4, 4) solves the
// board. A board still equal to this after a click proves the main window ignored it.
constexpr const char* kOneMoveAway = "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15";

// These shifts read red from bits 16 to 23, green from 8 to 15 and blue from the low byte, and the
// cast keeps only the low eight bits; 0x123456 gives 0x12, 0x34 and 0x56.
std::uint8_t Red(platform::TColor color) {
    return static_cast<std::uint8_t>(color >> 16);
}
std::uint8_t Green(platform::TColor color) {
    return static_cast<std::uint8_t>(color >> 8);
}
std::uint8_t Blue(platform::TColor color) {
    return static_cast<std::uint8_t>(color);
}

// The Qt backend pins a substitute for each Windows font, so the family is the same everywhere.
// Windows draws the requested font where it has it, and one of its own choosing where not.
void ExpectDrawnFamily(const platform::TLabel& label, [[maybe_unused]] const std::string& requested,
                       [[maybe_unused]] const std::string& qtSubstitute) {
    const std::string drawn = layer::DrawnFontFamily(label);
#ifdef _WIN32
    // Only a Windows build asks whether the family is installed; each build reads one of the two
    // names, hence the maybe_unused parameters.
    if (fonttest::SystemHasFamily(requested)) {
        EXPECT_EQ(drawn, requested);
    } else {
        EXPECT_FALSE(drawn.empty()) << requested << " is not on this system";
    }
#else
    EXPECT_EQ(drawn, qtSubstitute);
#endif
}

class AboutWindowTest : public testing_support::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // SetShellHandler returns the handler it replaces; keeping it lets TearDown put it back
        // for later tests.
        previousShell_ = platform::SetShellHandler(
            [this](const platform::ShellRequest& request) { requests.push_back(request); });
        // Start builds the main window, so the picture must be on disk before it.
        WritePicture(1);
        Start(kOneMoveAway);
    }

    void TearDown() override {
        // The recording handler captures this fixture, so it is replaced before the base class
        // tears anything down.
        platform::SetShellHandler(std::move(previousShell_));
        MainWindowTest::TearDown();
    }

    // The way the player opens it: a right click on the frame and the menu's one item.
    void OpenAbout() {
        // (3, 200) lies left of the board, whose cells begin at x 9, so the right click lands on
        // the frame rather than on a tile. On failure the ASSERTs return only from this helper,
        // and the caller carries on.
        ClickAt({3, 200}, TMouseButton::Right);
        ASSERT_TRUE(layer::OpenMenu());
        layer::ChooseMenuItem(0);
        ASSERT_TRUE(layer::WaitUntilShown(*form2));
    }

    void ClickOnAbout(TPoint point, TMouseButton button = TMouseButton::Left) const {
        layer::Click(*form2, point, button);
    }

    platform::ShellRequest Open(const std::string& address) const {
        // The request one click on an address should make: owned by the main window, empty
        // parameters, no directory.
        return {form1.get(), "open", address, "", std::nullopt, 5};
    }

    // Every request the shell handler received, in order; tests clear it before counting.
    std::vector<platform::ShellRequest> requests;

private:
    platform::ShellHandler previousShell_;
};

TEST_F(AboutWindowTest, IsBuiltHiddenWithItsLayout) {
    EXPECT_FALSE(form2->Visible());
    EXPECT_EQ(form2->Caption(), "О программе...");
    // The client area is fixed at 260 by 145, the same size the panel fills.
    EXPECT_TRUE(layer::HasFixedSize(*form2, 260, 145));
    const layer::TFrame frame = layer::FrameOf(*form2);
    EXPECT_FALSE(frame.Frameless);
    EXPECT_TRUE(frame.Title);
    EXPECT_TRUE(frame.SystemMenu);
    EXPECT_TRUE(frame.MinimizeButton);
    EXPECT_TRUE(frame.MaximizeButton);
    EXPECT_TRUE(frame.CloseButton);
    // The font as set on the form; the drawn families of the labels are checked in the next test.
    EXPECT_EQ(layer::FontOf(*form2).Name, "MS Sans Serif");
    EXPECT_EQ(layer::FontOf(*form2).Height, 11);

    EXPECT_EQ(form2->Panel1->Parent(), form2.get());
    EXPECT_EQ(form2->Panel1->BoundsRect(), (TRect{0, 0, 260, 145}));
    EXPECT_EQ(form2->Panel1->Color(), platform::kBlack);
    EXPECT_EQ(form2->Panel1->BevelOuter, platform::TBevelCut::Lowered);
    // Creation order is back-to-front order.
    EXPECT_EQ(
        layer::BackToFront(*form2->Panel1),
        (std::vector<const platform::TControl*>{form2->Image1, form2->Label1, form2->Label3}));
    EXPECT_EQ(form2->Image1->BoundsRect(), (TRect{5, 5, 80, 45}));
    EXPECT_TRUE(form2->Image1->AutoSize);
    // Decoded at the first showing, not at start-up, even after events have run.
    EXPECT_TRUE(form2->Image1->Picture().Empty());

    struct Expected {
        const platform::TLabel* label;
        TPoint position;
        std::string caption, fontName;
        int height;
        platform::TColor color;
        std::string hint;
    };
    // One row per label: where it sits, what it says, its font and colour, and the address its
    // hint shows.
    const Expected labels[] = {
        {form2->Label1,
         {84, 8},
         "Pavimo v 1.0",
         "Comic Sans MS",
         19,
         platform::RGB(0, 255, 255),
         ui::kWebAddress},
        {form2->Label3,
         {160, 32},
         ui::kCredit,
         "MS Sans Serif",
         13,
         platform::RGB(0, 255, 0),
         ui::kMailAddress},
    };
    for (const Expected& e : labels) {
        SCOPED_TRACE(e.caption);
        EXPECT_EQ(e.label->Parent(), form2->Panel1);
        EXPECT_EQ((TPoint{e.label->Left(), e.label->Top()}), e.position);
        EXPECT_EQ(e.label->Caption(), e.caption);
        EXPECT_EQ(layer::FontOf(*e.label).Name, e.fontName);
        EXPECT_EQ(layer::FontOf(*e.label).Height, e.height);
        EXPECT_EQ(e.label->Font().Color, e.color);
        EXPECT_EQ(e.label->Cursor(), platform::TCursor::HandPoint);
        EXPECT_EQ(e.label->Hint(), e.hint);
    }
    // Building both windows raised no error report.
    EXPECT_TRUE(reports.empty());
}

TEST_F(AboutWindowTest, FirstShownCentredWithLogoAndLabelsDrawnOnThePanel) {
    OpenAbout();
    // The whole window, its frame included, stands in the middle of the work area.
    const TRect area = layer::ScreenWorkArea();
    const TRect frame = layer::FrameBounds(*form2);
    // With a work area of (0, 0) and 1920 by 1040 and a frame 268 by 174, the frame's top-left
    // must be (826, 433).
    EXPECT_EQ((TPoint{frame.Left, frame.Top}),
              (TPoint{area.Left + (area.Width() - frame.Width()) / 2,
                      area.Top + (area.Height() - frame.Height()) / 2}));
    // The client's first and last pixels, (0, 0) and (259, 144) of the 260 by 145 area, must both
    // lie within the frame.
    EXPECT_TRUE(frame.Contains({form2->Left(), form2->Top()}));
    EXPECT_TRUE(frame.Contains({form2->Left() + 259, form2->Top() + 144}));
    EXPECT_EQ(form2->Image1->BoundsRect(), (TRect{5, 5, 80, 45}));
    // AutoSize makes the logo's bounds follow its picture, so a picture 75 wide fills x 5 to 80
    // exactly. A nonzero width also shows the logo has been decoded by now.
    EXPECT_EQ(form2->Image1->Picture().Width(), 75);

    const platform::TBitmap screen = layer::Grab(*form2);
    ASSERT_EQ(screen.Width(), 260);
    ASSERT_EQ(screen.Height(), 145);
    const layer::TBevelColors bevel = layer::BevelColors(*form2->Panel1);
    // A lowered bevel puts the shadow colour on the top and left edges and the light colour on the
    // right and bottom edges; one pixel in from the edge is already the panel's black.
    EXPECT_EQ(screen.Pixel(0, 0), bevel.Shadow);
    EXPECT_EQ(screen.Pixel(0, 143), bevel.Shadow);
    EXPECT_EQ(screen.Pixel(259, 0), bevel.Light);
    EXPECT_EQ(screen.Pixel(100, 144), bevel.Light);
    EXPECT_EQ(screen.Pixel(1, 1), platform::kBlack);
    EXPECT_EQ(screen.Pixel(200, 120), platform::kBlack);
    // The logo's own pixel (37, 20) must appear shifted by the image's position (5, 5).
    EXPECT_EQ(screen.Pixel(5 + 37, 5 + 20), form2->Image1->Picture().Pixel(37, 20));

    // Each label is its caption's size in the font it is drawn with, one line of its
    // own colour on the panel's black: every pixel a blend of the two.
    struct Expected {
        const platform::TLabel* label;
        std::string family, qtSubstitute;
        platform::TColor color;
    };
    for (const Expected& e :
         {Expected{form2->Label1, "Comic Sans MS", "Comic Neue", platform::RGB(0, 255, 255)},
          Expected{form2->Label3, "MS Sans Serif", "DejaVu Sans", platform::RGB(0, 255, 0)}}) {
        SCOPED_TRACE(e.family);
        ExpectDrawnFamily(*e.label, e.family, e.qtSubstitute);
        EXPECT_EQ((TPoint{e.label->Width(), e.label->Height()}),
                  layer::TextExtent(*e.label, e.label->Caption()));
        const TRect bounds = e.label->BoundsRect();
        // The label's last column, Right - 1, must stay left of the bevel's right column 259.
        EXPECT_LE(bounds.Right - 1, 258);
        int full = 0;
        // The label's pixels inside the bevel.
        const TRect inside{std::max(bounds.Left, 1), std::max(bounds.Top, 1),
                           std::min(bounds.Right, 259), std::min(bounds.Bottom, 144)};
        for (int y = inside.Top; y < inside.Bottom; ++y) {
            for (int x = inside.Left; x < inside.Right; ++x) {
                const platform::TColor pixel = screen.Pixel(x, y);
                // Label3 comes after Label1 in back-to-front order, so where they overlap the
                // shown pixels are Label3's, and Label1's checks skip them.
                const bool onLabel3 = form2->Label3->BoundsRect().Contains({x, y});
                if (e.label == form2->Label1 && onLabel3) {
                    continue;
                }
                // Neither label colour has red, and neither does black. A blend of black with the
                // cyan keeps blue equal to green, and a blend with the green keeps blue at zero,
                // so a pixel breaking this shows some other colour leaked in.
                ASSERT_EQ(Red(pixel), 0) << x << "," << y;
                if (Blue(e.color) == 0) {
                    ASSERT_EQ(Blue(pixel), 0) << x << "," << y;
                } else {
                    ASSERT_EQ(Blue(pixel), Green(pixel)) << x << "," << y;
                }
                // Counts pixels of exactly the label's colour; more than 10 of them proves text
                // was drawn, not only the black background.
                full += pixel == e.color ? 1 : 0;
            }
        }
        EXPECT_GT(full, 10);
    }
}

TEST_F(AboutWindowTest, LabelHintsShowTheBareAddresses) {
    OpenAbout();
    for (const auto& [label, address] :
         {std::pair{form2->Label1, ui::kWebAddress}, std::pair{form2->Label3, ui::kMailAddress}}) {
        // Each hint is shown, read and hidden before the next label is asked, so one label's hint
        // cannot be read for the other.
        layer::AskForHint(*label);
        EXPECT_EQ(layer::ShownHint(), address);
        layer::HideHint();
        // The pointer must rest this long before the hint wakes up.
        EXPECT_EQ(layer::HintPauseOf(*label), 500);
    }
}

TEST_F(AboutWindowTest, EveryCloseHidesItAndEnablesTheMainWindowAgain) {
    // Two ways of closing, each tried on a freshly opened window within the same test.
    const std::pair<const char*, std::function<void(ui::TForm2&)>> closes[] = {
        {"the window's own Close", [](ui::TForm2& form) { form.Close(); }},
        {"its window's close", [](ui::TForm2& form) { layer::CloseFromSystem(form); }},
    };
    for (const auto& [name, close] : closes) {
        SCOPED_TRACE(name);
        OpenAbout();
        EXPECT_FALSE(form1->Enabled());
        EXPECT_TRUE(form2->Visible());
        close(*form2);
        EXPECT_TRUE(form1->Enabled());
        EXPECT_FALSE(form2->Visible());
        // After pending events run, the window still exists: closing only hides it, which a later
        // reopening relies on.
        layer::ProcessEvents();
        EXPECT_TRUE(layer::HasWindow(*form2));
    }
    // The main window takes clicks again.
    ClickTile(4, 4);
    EXPECT_EQ(FormatBoard(Pieces()), "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
}

TEST_F(AboutWindowTest, MainWindowTakesNoInputWhileItIsUpMinimizedOrMaximized) {
    OpenAbout();
    for (const auto& [name, state] : {std::pair{"normal", platform::TWindowState::Normal},
                                      std::pair{"minimized", platform::TWindowState::Minimized},
                                      std::pair{"maximized", platform::TWindowState::Maximized}}) {
        SCOPED_TRACE(name);
        // Each state is applied and events are run before the checks, so a state change that
        // re-enabled the main window would show.
        form2->SetWindowState(state);
        layer::ProcessEvents();
        EXPECT_FALSE(form1->Enabled());
        // A tile click, a right click for the menu and the Return key must each leave the board
        // unchanged and the menu closed.
        ClickTile(4, 4);
        EXPECT_EQ(FormatBoard(Pieces()), kOneMoveAway);
        ClickAt({3, 200}, TMouseButton::Right);
        EXPECT_FALSE(layer::OpenMenu());
        layer::PressKey(*form1, layer::TKey::Return);
        EXPECT_EQ(FormatBoard(Pieces()), kOneMoveAway);
    }
    form2->SetWindowState(platform::TWindowState::Normal);
    form2->Close();
    EXPECT_TRUE(form1->Enabled());
}

// Window managers keep an owned window above its owner; the disabled owner hands the player over.
TEST_F(AboutWindowTest, IsOwnedByTheMainWindowWhichHandsOverWhenClickedOrActivated) {
    OpenAbout();
    EXPECT_EQ(layer::Owner(*form2), form1.get());
    // True once the about window is the active form and not minimized, polled up to the limit of
    // 2000; WaitFor's result says whether that happened.
    const auto aboutInFront = [this] {
        return layer::WaitFor(
            [this] {
                return layer::ActiveForm() == form2.get() &&
                       form2->WindowState() != platform::TWindowState::Minimized;
            },
            2000);
    };

    layer::Activate(*form1);
    EXPECT_TRUE(aboutInFront()) << "after the main window was activated";

    // Minimized first, so the click on the main window must both restore and activate the about
    // window, while the tile under it does not move.
    form2->SetWindowState(platform::TWindowState::Minimized);
    ClickTile(4, 4);
    EXPECT_TRUE(aboutInFront()) << "after a click on the main window";
    EXPECT_EQ(FormatBoard(Pieces()), kOneMoveAway);
    EXPECT_FALSE(form1->Enabled());

    // Once the about window is closed, activating the main window must make it the active form
    // again.
    form2->Close();
    layer::Activate(*form1);
    EXPECT_TRUE(layer::WaitFor([this] { return layer::ActiveForm() == form1.get(); }));
}

TEST_F(AboutWindowTest, ShownAgainWhereItWasClosed) {
    OpenAbout();
    // Shifted 150 left and 90 down from the centred spot, so re-centring on the second showing
    // would fail the check after reopening.
    const TPoint moved{form2->Left() - 150, form2->Top() + 90};
    form2->SetBounds(moved.X, moved.Y, form2->Width(), form2->Height());
    form2->Close();
    OpenAbout();
    EXPECT_EQ((TPoint{form2->Left(), form2->Top()}), moved);
    EXPECT_FALSE(form1->Enabled());
}

TEST_F(AboutWindowTest, EachLabelClickIsOneRequestOwnedByTheMainWindow) {
    OpenAbout();
    const std::pair<const platform::TLabel*, std::string> cases[] = {
        {form2->Label1, ui::kWebAddress},
        {form2->Label3, std::string("mailto:") + ui::kMailAddress},
    };
    for (const auto& [label, address] : cases) {
        SCOPED_TRACE(address);
        requests.clear();
        // Two clicks on the same label must give two identical requests, none merged or dropped.
        // The mail label's address gains the mailto: prefix that the web address lacks, and the
        // window stays up throughout.
        ClickOnAbout(layer::CentreOf(*label));
        ClickOnAbout(layer::CentreOf(*label));
        EXPECT_EQ(requests, std::vector(2, Open(address)));
        EXPECT_TRUE(form2->Visible());
        EXPECT_FALSE(form1->Enabled());
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(AboutWindowTest, LogoPanelOtherButtonsAndKeysDoNothing) {
    OpenAbout();
    // The logo, the open panel at (200, 120) and (5, 140), a right click on one label, a middle
    // click on the other, and four keys: none may make a request, close the window or re-enable
    // the main window.
    ClickOnAbout(layer::CentreOf(*form2->Image1));
    ClickOnAbout({200, 120});
    ClickOnAbout({5, 140});
    ClickOnAbout(layer::CentreOf(*form2->Label1), TMouseButton::Right);
    ClickOnAbout(layer::CentreOf(*form2->Label3), TMouseButton::Middle);
    for (const layer::TKey key :
         {layer::TKey::Escape, layer::TKey::Return, layer::TKey::Enter, layer::TKey::Space}) {
        layer::PressKey(*form2, key);
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(form2->Visible());
    EXPECT_FALSE(form1->Enabled());
}

TEST_F(AboutWindowTest, WithNoProgramForTheAddressAClickShowsNothing) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has a program for web and mail addresses: the click would start it";
#endif
    // Back to the platform's own opener, which has nothing to start the address with here.
    platform::SetShellHandler({});
    OpenAbout();
    ClickOnAbout(layer::CentreOf(*form2->Label1));
    ClickOnAbout(layer::CentreOf(*form2->Label3));
    // The click must raise no error report and no modal window, and must leave the about window
    // up.
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(form2->Visible());
    EXPECT_FALSE(layer::ModalWindowUp());
    EXPECT_FALSE(form1->Enabled());
}

}  // namespace
