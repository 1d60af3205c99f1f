// Hints: the pointer resting on a control wakes its hint up after a pause, in the system's
// tracking tooltip, and it goes again after a while, on a press or when the pointer leaves.
#include <utility>

#include "platform/widgets/Application.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

HWND toolTip = nullptr;

// The one tool of the hint window.
TTTOOLINFOW HintTool() {
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uId = 1;
    return tool;
}

}  // namespace

HWND ToolTipWindow() {
    if (toolTip == nullptr) {
        toolTip =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, Instance(), nullptr);
        // One tool, shown where and when the windows say.
        TTTOOLINFOW tool = HintTool();
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return toolTip;
}

void DestroyToolTipWindow() {
    if (toolTip != nullptr) {
        DestroyWindow(std::exchange(toolTip, nullptr));
    }
}

void FormWindow::PointerAt(POINT client) {
    TControl* control = ControlAt(client);
    Widget* under = control != nullptr ? W32Of(control) : nullptr;
    if (!trackingLeave_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        trackingLeave_ = TrackMouseEvent(&track) != FALSE;
    }
    if (under == hintWidget_) {
        return;
    }
    HideHint();
    hintWidget_ = under;
    if (under != nullptr && !under->Control().Hint().empty()) {
        SetTimer(hwnd_, kHintWakeUp, TApplication::HintPause, nullptr);
    }
}

void FormWindow::HintTimer(UINT_PTR timer) {
    if (timer == kHintWakeUp) {
        KillTimer(hwnd_, kHintWakeUp);
        if (hintWidget_ != nullptr) {
            ShowHint(*hintWidget_);
        }
    } else if (timer == kHintHide) {
        HideHint();
    }
}

void FormWindow::PointerLeft() {
    trackingLeave_ = false;
    HideHint();
}

void FormWindow::ShowHint(Widget& widget) {
    HideHint();
    hintWidget_ = &widget;
    HWND tip = ToolTipWindow();
    const std::wstring text = WideText(widget.Control().Hint());
    TTTOOLINFOW tool = HintTool();
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    POINT pointer;
    GetCursorPos(&pointer);
    SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(pointer.x, pointer.y + scale_.Up(20)));
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    hintShown_ = true;
    SetTimer(hwnd_, kHintHide, TApplication::HintHidePause, nullptr);
}

void FormWindow::HideHint() {
    KillTimer(hwnd_, kHintWakeUp);
    KillTimer(hwnd_, kHintHide);
    hintWidget_ = nullptr;
    if (hintShown_) {
        hintShown_ = false;
        TTTOOLINFOW tool = HintTool();
        SendMessageW(ToolTipWindow(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
}

std::optional<std::string> FormWindow::ShownHint() const {
    if (!hintShown_ || hintWidget_ == nullptr) {
        return std::nullopt;
    }
    return hintWidget_->Control().Hint();
}

void FormWindow::Forget(const Widget& widget) {
    if (hintWidget_ == &widget) {
        HideHint();
    }
}

}  // namespace platform::backend
