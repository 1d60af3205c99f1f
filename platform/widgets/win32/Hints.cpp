// The system's tracking tooltip shows the hints where and when the layer says, and the system's
// thread timers time them.
#include <map>
#include <utility>

#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

// toolTip is made by the first ToolTipWindow call. shownHint holds the text on screen and is empty
// while hidden, which makes HideHint do nothing then.
HWND toolTip = nullptr;
std::optional<std::string> shownHint;

// The one tool of the hint window.
TTTOOLINFOW HintTool() {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // Each call builds the tool with the same id and no window, so every message addresses the
    // single tool added when the tooltip was made.
    tool.uId = 1;
    return tool;
}

// The pending timers by the system's numbers.
std::map<UINT_PTR, std::function<void()>>& Timers() {
    static std::map<UINT_PTR, std::function<void()>> timers;
    return timers;
}

void CALLBACK Elapsed(HWND, UINT, UINT_PTR id, DWORD) {
    // SetTimer repeats, so each timer is killed at its first tick, which makes every timer
    // one-shot.
    KillTimer(nullptr, id);
    const auto timer = Timers().find(id);
    // A tick for an id no longer in the map, because its handle was released, does nothing.
    if (timer == Timers().end()) {
        return;
    }
    // Taken out first: the call may release the timer, or start another.
    const std::function<void()> elapsed = std::move(timer->second);
    Timers().erase(timer);
    elapsed();
}

}  // namespace

HWND ToolTipWindow() {
    if (toolTip == nullptr) {
        toolTip =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, Instance(), nullptr);
        // One tool, shown where and when the layer says.
        TTTOOLINFOW tool = HintTool();
        // A tracking tool appears only when activated, and TTF_ABSOLUTE places it exactly at the
        // tracked point.
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return toolTip;
}

void DestroyToolTipWindow() {
    if (toolTip != nullptr) {
        ::DestroyWindow(std::exchange(toolTip, nullptr));
    }
}

std::optional<std::string> ShownHint() {
    return shownHint;
}

std::shared_ptr<void> StartTimer(int milliseconds, std::function<void()> elapsed) {
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), Elapsed);
    Timers()[id] = std::move(elapsed);
    // The handle owns nothing; its deleter runs when the last copy goes. erase returns 0 once the
    // timer has fired, so an elapsed timer is not killed twice.
    return std::shared_ptr<void>(nullptr, [id](void*) {
        if (Timers().erase(id) != 0) {
            KillTimer(nullptr, id);
        }
    });
}

void ShowHint(TForm& form, const std::string& text, TPoint screen) {
    HWND tip = ToolTipWindow();
    const std::wstring wide = WideText(text);
    TTTOOLINFOW tool = HintTool();
    // The text points into wide, which lives until the synchronous SendMessageW calls below have
    // returned.
    tool.lpszText = const_cast<wchar_t*>(wide.c_str());
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    const POINT at = FormOf(&form)->ToScreen(screen);
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    shownHint = text;
}

void HideHint() {
    if (shownHint) {
        shownHint.reset();
        TTTOOLINFOW tool = HintTool();
        SendMessageW(ToolTipWindow(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
}

void Widget::PointerAt(POINT client) {
    // A single TrackMouseEvent request yields one WM_MOUSELEAVE, so PointerLeft clears the flag
    // and the next move asks again.
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    const TPoint at{client.x, client.y};
    // Reports both the client point and the same point offset by the form's Left and Top.
    PointerMoved(form_, at, {form_.Left() + at.X, form_.Top() + at.Y});
}

void Widget::PointerLeft() {
    trackingLeave_ = false;
    backend::PointerLeft(form_);
}

}  // namespace platform::backend
