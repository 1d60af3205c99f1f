#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/core/WideText.h"
#include "tools/grl/Grl.h"

// The arguments come from the wide command line, so every file name reaches the program
// whole, whatever the console's code page; the program speaks UTF-8 within.
int main() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        args.push_back(platform::Utf8Text(wide[i]));
    }
    LocalFree(wide);
    // Names print as they are in a console; its own code page is given back afterwards.
    const UINT codePage = GetConsoleOutputCP();
    if (codePage != 0) {
        SetConsoleOutputCP(CP_UTF8);
    }
    const int status = grl::Run(args, std::cout, std::cerr);
    if (codePage != 0) {
        SetConsoleOutputCP(codePage);
    }
    return status;
}
