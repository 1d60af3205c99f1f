/*
 * Sets up and runs the program's Windows message loop. Starting the toolkit loads the shared
 * controls, and releasing the returned handle destroys the tooltip window and the fonts. The loop
 * runs until QuitLoop's quit message ends it.
 */
#include "platform/widgets/Application.h"

#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Icons.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

std::shared_ptr<void> StartToolkit(int&, char**) {
    // The system's shared controls, which the hints need.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The pointer is null, but the shared pointer still owns the deleter and runs it when the last
    // copy is released.
    return std::shared_ptr<void>(nullptr, [](void*) {
        DestroyToolTipWindow();
        DeleteFonts();
    });
}

int RunLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // GetMessageW returns 0 for the quit message, whose wParam carries PostQuitMessage's code (0
    // from QuitLoop). A return of -1 also ends the loop.
    return static_cast<int>(message.wParam);
}

void QuitLoop() {
    PostQuitMessage(0);
}

void SetProgramIcon(const TForm& mainForm, const std::string& resourcePath) {
    LoadWindowIcon(FormOf(&mainForm)->Hwnd(), resourcePath);
}

void ShowErrorReport(const std::string& caption, const std::string& text) {
    MessageBoxW(GetActiveWindow(), WideText(text).c_str(), WideText(caption).c_str(),
                MB_OK | MB_ICONERROR);
}

}  // namespace platform::backend
