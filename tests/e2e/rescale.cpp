// Tells the game's main window, as the system does when the window goes to a screen of another
// scale, that its scale is now DPI and where the system would put it (X, Y: the top-left corner
// of its frame).
//
//   pavimo-e2e-rescale DPI X Y
//
// The system hands the window a pointer to that rectangle; from another process the rectangle is
// written into the game's own memory first.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: pavimo-e2e-rescale DPI X Y\n", stderr);
        return 2;
    }
    const int dpi = std::stoi(argv[1]);
    const int x = std::stoi(argv[2]);
    const int y = std::stoi(argv[3]);
    HWND window = FindWindowW(L"PavimoForm", L"Pavimo");
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE game = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
    if (window == nullptr || game == nullptr) {
        std::fputs("the game's main window is not up\n", stderr);
        return 1;
    }
    // The size is the system's guess; the window makes its own.
    const RECT suggested{x, y, x + 100, y + 100};
    void* there = VirtualAllocEx(game, nullptr, sizeof suggested, MEM_COMMIT, PAGE_READWRITE);
    DWORD_PTR result = 0;
    const bool sent =
        there != nullptr &&
        WriteProcessMemory(game, there, &suggested, sizeof suggested, nullptr) != FALSE &&
        SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                            reinterpret_cast<LPARAM>(there), SMTO_ABORTIFHUNG, 10000, &result) != 0;
    if (there != nullptr) {
        VirtualFreeEx(game, there, 0, MEM_RELEASE);
    }
    CloseHandle(game);
    if (!sent) {
        std::fprintf(stderr, "the game's main window was not told (error %lu)\n", GetLastError());
        return 1;
    }
    return 0;
}
