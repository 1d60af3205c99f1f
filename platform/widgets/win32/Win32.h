#pragma once

// The Windows headers as the Win32 backend uses them.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

// Ours is platform::RGB, which takes the colour's parts in the same order but keeps
// them in the screen's 32-bit pixel layout.
#undef RGB
// The layer's DrawText draws into its own pixels, not the system's.
#undef DrawText

#include "platform/core/Graphics.h"
#include "platform/core/WideText.h"

namespace platform::backend {

// Our colours are 0xAARRGGBB, the system's 0x00BBGGRR.
constexpr COLORREF ColorRef(TColor color) {
    return ((color >> 16) & 0xffu) | (color & 0xff00u) | ((color & 0xffu) << 16);
}
constexpr TColor FromColorRef(COLORREF color) {
    return kBlack | ((color & 0xffu) << 16) | (color & 0xff00u) | ((color >> 16) & 0xffu);
}

}  // namespace platform::backend
