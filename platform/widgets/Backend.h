#pragma once

// The contract between the layer's classes and a toolkit. The classes hold every rule and every
// setting the game reads, and paint every window into a bitmap of its own; a backend only makes
// native windows, presents those bitmaps on screen, draws the lines of text the layer asks for,
// and hands the system's input to the entries at the end of this file. Qt's backend lives
// in qt/, the Windows API's in win32/, the browser page's in web/.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Graphics.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Scale.h"
#include "platform/widgets/Shell.h"

namespace platform::backend {

// ---- What a backend provides ---------------------------------------------------------------

// Starts the toolkit; it stops when the result is released.
std::shared_ptr<void> StartToolkit(int& argc, char** argv);
// Dispatches events until QuitLoop is called.
int RunLoop();
void QuitLoop();
// The program's icon for its taskbar entry, once the main window is up.
void SetProgramIcon(const TForm& mainForm, const std::string& resourcePath);
// The system's modal error report.
void ShowErrorReport(const std::string& caption, const std::string& text);
// Hands a request (an address to open) to the system's shell.
void SystemShell(const ShellRequest& request);

// A native window for a form, owned by owner (none for the main window), of the form's border,
// client size and caption. The controls on it are the layer's own: the layer draws them into the
// window's pixels (Pixels below) and finds the one under a point; the toolkit knows none of them.
Widget* MakeWindow(TForm& form, const TForm* owner);
// The window's native object goes; the controls on it went before it.
void DestroyWindow(TForm& form);

// Puts the window's client area where the form's bounds say, in screen coordinates.
void PlaceWindow(TForm& form);
// A window shown, restored if minimized, raised and made the active one.
void ShowWindow(TForm& form);
void Activate(TForm& form);
void HideWindow(TForm& form);
void Minimize(TForm& form);
TWindowState WindowState(const TForm& form);
void SetWindowState(TForm& form, TWindowState state);
// A window's icon, from a picture built into the program.
void SetWindowIcon(TForm& form, const std::string& resourcePath);
// The widths of the frame around a window's client area (Left, Top, Right, Bottom); all zero
// while the window manager has not said them yet.
TRect FrameMargins(const TForm& form);
// The screen's area for windows, without task bars.
TRect WorkArea();
// Whether the window takes input; a disabled window takes none.
void EnableWindow(TForm& form, bool enabled);
// The pointer's shape over the window, as the control under it asks.
void SetPointer(TForm& form, TCursor cursor);

// A rectangle of the window's client area (in the game's pixels) shows something else: the
// toolkit repaints it soon, once for however many requests come before, by presenting what
// Pixels gives at the window's screen scale.
void Repaint(TForm& form, TRect area);

// A line of text in a font as the layer names it: the layouts' font (Name empty for the
// system's), its free look-alike and kind from the layer's table, and its height in the screen's
// pixels.
struct TextFont {
    std::string Name;
    std::string Substitute;
    std::string Generic;
    int Height = 0;
};
// The size one line of text takes, in the screen's pixels.
TPoint MeasureText(const TextFont& font, const std::string& text);
// Draws one line of text into the window's pixels with its top-left corner at origin, cut to
// clip, in one colour over what is there.
void DrawText(TBitmap& pixels, TRect clip, TPoint origin, const TextFont& font, TColor color,
              const std::string& text);
// The system's colours for what the layer paints: a window's face, its text, and a bevel's
// shadow and light.
struct SystemColors {
    TColor Face;
    TColor Text;
    TColor Shadow;
    TColor Light;
};
SystemColors Colors();

// A window is dragged by its strip where IsCaption says so: Windows is answered HTCAPTION, Qt and
// the page hand the press to CaptionPressed. The control under the pointer (TForm::ControlAt)
// says the pointer's shape. A disabled window's HandOver waits for the activation under way to
// end: a one-shot timer, a posted message.

// Calls elapsed once, from the event loop, after a pause; releasing the result first cancels it.
std::shared_ptr<void> StartTimer(int milliseconds, std::function<void()> elapsed);
// The toolkit's hint window shows a line of text with its top-left corner at a point of the
// screen, over every window; one hint at a time. The layer says when (Hints.h).
void ShowHint(TForm& form, const std::string& text, TPoint screen);
void HideHint();

// The system's move of the window from the left press under way, as on a title bar; false where
// the system has none.
bool StartSystemMove(TForm& form);

// Keeps the mouse's input on the form until it is released.
void Capture(TForm& form, bool capture);
// The buttons the system says are down; a button up here had its release taken elsewhere.
unsigned ButtonsDown();

// Opens a popup menu of these items at a point of the screen and returns at once or when it
// closes; chosen gets the index of the item picked, if any. native keeps the toolkit's menu
// from one opening to the next.
void PopupMenu(TControl& owner, const std::vector<std::string>& items, TPoint screen,
               std::shared_ptr<void>& native, std::function<void(int)> chosen);

// ---- What the layer provides to a backend --------------------------------------------------

// The window's client area as the player sees it at a scale, composed from its controls; what
// changed since the last call is drawn again first. The result stays until the next call.
const TBitmap& Pixels(TForm& form, TScale scale);

// A raw mouse button event at a point of the form's client area. held: the buttons the system
// says are down once it has happened, as MouseBit sets them.
struct MouseEvent {
    enum class Kind { Press, DoublePress, Release };
    Kind kind;
    TMouseButton button;
    TPoint client;
    unsigned held;
};
constexpr unsigned MouseBit(TMouseButton button) {
    return 1u << static_cast<unsigned>(button);
}
// Every button event on a window enters here, at its point of the client area: the control it
// belongs to (TForm::ControlAt), the press, the release and the click are decided here, for
// every toolkit.
void Deliver(TForm& form, const MouseEvent& event);
// Another window or a popup took the mouse; the releases go there.
void LoseMouse(TForm& form);
// The pointer moved to a point of the form's client area (and of the screen), or left the form:
// the hints follow it, and a window the layer drags.
void PointerMoved(TForm& form, TPoint client, TPoint screen);
void PointerLeft(TForm& form);
// The right click's menu at a point of the client area and of the screen: the caption's menu on
// the drag strip, else the menu of the control the point belongs to, if any.
void ContextMenu(TForm& form, TPoint client, TPoint screen);
// Whether a point of the screen is on the form's drag strip.
bool IsCaption(const TForm& form, TPoint screen);
// A left press at a point of the screen, before it is delivered: true when it is on the drag
// strip, and goes no further. A single press then moves the window: the system's move, else the
// layer's, which follows PointerMoved until the left button's release.
bool CaptionPressed(TForm& form, TPoint screen, bool doublePress);
// The window follows the pointer from a point of the screen until the left button's release: the
// drag strip's move where the system has none, and the title bars the page draws.
void DragWindow(TForm& form, TPoint screen);
// The system moved the window: its client area's new top-left corner on the screen.
void Moved(TForm& form, TPoint client);
// The window manager has said the frame's widths.
void FrameKnown(TForm& form);
// The system asks to close the window (its close button, Alt+F4); false keeps it open.
bool CloseRequested(TForm& form);
// A disabled window was clicked or activated: the windows it owns come to the front instead.
void HandOver(TForm& form);

}  // namespace platform::backend
