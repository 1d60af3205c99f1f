// The test interface's calls that read only what the layer itself keeps.
#include "platform/widgets/Testing.h"

#include "platform/widgets/Backend.h"
#include "platform/widgets/Hints.h"
#include "platform/widgets/Painter.h"

namespace platform::testing {

TPoint CentreOf(const TControl& control) {
    const TRect area = control.ClientArea();
    // Integer division rounds the half down: an area 11 pixels wide whose Left is 10 gives 15.
    return {area.Left + area.Width() / 2, area.Top + area.Height() / 2};
}

std::vector<const TControl*> BackToFront(const TControl& parent) {
    // Raw pointers in the order parent.Controls() holds them; they point at live controls only
    // while those controls exist.
    std::vector<const TControl*> controls;
    for (const auto& control : parent.Controls()) {
        controls.push_back(control.get());
    }
    return controls;
}

void AskForHint(TControl& control) {
    const TPoint centre = CentreOf(control);
    const TForm& form = control.Form();
    // The centre is in client coordinates; adding the form's Left and Top gives the point
    // hints::Show takes.
    hints::Show(control, {form.Left() + centre.X, form.Top() + centre.Y});
}

void HideHint() {
    hints::Hide();
}

int HintPauseOf(const TControl&) {
    // Every control reports the application's one pause; the control passed in is not read.
    return TApplication::HintPause;
}

TRect ScreenWorkArea() {
    return backend::WorkArea();
}

TBitmap Composed(TForm& form, TScale scale) {
    return backend::Pixels(form, scale);
}

TBevelColors BevelColors(const TPanel&) {
    // Read from the system's colours at each call, as Paint does, not from anything the panel
    // keeps.
    const backend::SystemColors colors = backend::Colors();
    return {colors.Shadow, colors.Light};
}

TFont FontOf(const TControl& control) {
    const TFont* font = control.EffectiveFont();
    // When EffectiveFont gives null, the result is a default-constructed TFont.
    return font != nullptr ? *font : TFont{};
}

TPoint TextExtent(const TControl& control, const std::string& text) {
    return TextSize(control, text);
}

std::shared_ptr<void> WhenShown(TControl& control, std::function<void()> watcher) {
    return control.WatchShowing(std::move(watcher));
}

void AnswerErrorReports(TApplication::ErrorReport answer) {
    Application->SetErrorReport(std::move(answer));
}

}  // namespace platform::testing
