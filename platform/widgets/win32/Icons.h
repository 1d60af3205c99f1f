#pragma once

#include <string>

#include "platform/widgets/win32/Win32.h"

namespace platform::backend {

// Gives the window a program's icon from the icon file built into it, in the sizes the title
// bar and the task bar ask for.
void LoadWindowIcon(HWND hwnd, const std::string& resourcePath);

}  // namespace platform::backend
