#include "platform/widgets/Application.h"

#include <utility>

#include "platform/widgets/Form.h"
#include "platform/widgets/win32/Icons.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

bool loopRunning = false;
HWND toolTip = nullptr;

}  // namespace

// The system's shared controls, which the hints need.
class App {
public:
    App() {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
    }
    ~App() {
        if (toolTip != nullptr) {
            DestroyWindow(std::exchange(toolTip, nullptr));
        }
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;
};

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

HWND ToolTipWindow() {
    if (toolTip == nullptr) {
        toolTip =
            CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, Instance(), nullptr);
        // One tool, shown where and when the windows say.
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.uId = 1;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return toolTip;
}

bool LoopRunning() {
    return loopRunning;
}

}  // namespace platform::backend

namespace platform {

namespace {

void ShowMessageBox(const std::string& caption, const std::string& text) {
    MessageBoxW(GetActiveWindow(), WideText(text).c_str(), WideText(caption).c_str(),
                MB_OK | MB_ICONERROR);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : title_(TitleFromProgramPath(argc > 0 ? argv[0] : "pavimo")),
      report_(ShowMessageBox),
      backend_(std::make_unique<backend::App>()) {
    Application = this;
}

TApplication::~TApplication() {
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::Minimize() {
    for (backend::FormWindow* form : backend::FormWindow::All()) {
        if (IsWindowVisible(form->Hwnd()) != FALSE) {
            ShowWindow(form->Hwnd(), SW_MINIMIZE);
        }
    }
}

int TApplication::MessageLoop() {
    if (mainForm_ == nullptr) {
        return 0;
    }
    mainForm_->Show();
    if (!icon_.empty()) {
        backend::SetWindowIcon(backend::FormOf(mainForm_)->Hwnd(), icon_);
    }
    backend::loopRunning = true;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    backend::loopRunning = false;
    return static_cast<int>(message.wParam);
}

}  // namespace platform
