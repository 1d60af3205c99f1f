#pragma once

// The layer's test interface: what tests do to the windows and read from them,
// the same calls whichever backend draws them. Only tests and benchmarks use it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Graphics.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Scale.h"

namespace platform::testing {

// Windows go to a screen of their own that needs no display. Called before the application starts.
void UseOffscreenScreen();

// The mouse as the system delivers it to a window, at a point of its client area. The Qt backend
// cannot deliver (0, 0): its test events take that point for the window's centre.
void Click(TForm& form, TPoint point, TMouseButton button = TMouseButton::Left);
void DoubleClick(TForm& form, TPoint point, TMouseButton button = TMouseButton::Left);
void Press(TForm& form, TPoint point, TMouseButton button = TMouseButton::Left);
void Release(TForm& form, TPoint point, TMouseButton button = TMouseButton::Left);
void MoveMouse(TForm& form, TPoint point);
// A control's centre in its window's client area.
TPoint CentreOf(const TControl& control);

enum class TKey { Escape, Return, Enter, Space };
void PressKey(TForm& form, TKey key);

// Waits until the window is on screen; false after five seconds.
bool WaitUntilShown(TForm& form);
// Runs events until the condition holds; false when it still fails after timeoutMs.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);
// Runs every waiting event, deferred deletions included.
void ProcessEvents();

// Whether the window's backend object still exists.
bool HasWindow(const TForm& form);
// The window manager's close request, as its close button sends it.
void CloseFromSystem(TForm& form);
TForm* ActiveForm();
// Asks the window manager to make the window the active one.
void Activate(TForm& form);
// The window this one is owned by (kept above it by the window manager); none for the main window.
const TForm* Owner(const TForm& form);
bool ModalWindowUp();
// The screen's area for windows, without task bars.
TRect ScreenWorkArea();
// The whole window on the screen, its frame included.
TRect FrameBounds(const TForm& form);

// The window's frame as the window manager is asked for it.
struct TFrame {
    bool Frameless = false;
    bool Title = false;
    bool SystemMenu = false;
    bool MinimizeButton = false;
    bool MaximizeButton = false;
    bool CloseButton = false;
};
TFrame FrameOf(const TForm& form);
// True when the window can be neither smaller nor larger than width x height.
bool HasFixedSize(const TForm& form, int width, int height);

// The controls on a control or window, from the back to the front.
std::vector<const TControl*> BackToFront(const TControl& parent);

// The items of the context menu open now; none when no menu is open.
std::optional<std::vector<std::string>> OpenMenu();
// Chooses an item of the open menu with the keyboard.
void ChooseMenuItem(int index);
void CloseMenu();

// The hint as the pointer resting on the control's centre asks for it.
void AskForHint(TControl& control);
std::optional<std::string> ShownHint();
void HideHint();
// How long the pointer must rest on the control before its hint wakes up, in milliseconds.
int HintPauseOf(const TControl& control);

// What the window shows, pixel for pixel, in the screen's pixels.
TBitmap Grab(const TForm& form);
// What the layer draws for the window at a scale, before any toolkit shows it.
TBitmap Composed(TForm& form, TScale scale);
// The panel's bevel: its shadow and its light colour.
struct TBevelColors {
    TColor Shadow;
    TColor Light;
};
TBevelColors BevelColors(const TPanel& panel);
// The font the toolkit holds for the control, and the family it really draws with.
TFont FontOf(const TControl& control);
std::string DrawnFontFamily(const TControl& control);
// The size of one line of text in the control's font.
TPoint TextExtent(const TControl& control, const std::string& text);

// Calls watcher each time the control is about to be shown, for as long as the result lives.
std::shared_ptr<void> WhenShown(TControl& control, std::function<void()> watcher);

// The error report answered by the test instead of the player.
void AnswerErrorReports(TApplication::ErrorReport answer);

}  // namespace platform::testing
