#pragma once

// Windows only: the program's UTF-8 text and the system's UTF-16 text.

#include <string>
#include <string_view>

namespace platform {

// Bytes that are not UTF-8 become U+FFFD, so such a name finds no file.
std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);

}  // namespace platform
