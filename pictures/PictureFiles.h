#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Graphics.h"

namespace pictures {

// Moves `pictureNo` on to the next picture and reads that picture's file:
// renamed from its stored name to its reading name, read, and renamed back.
// `install` receives the picture after a successful read and before the
// rename back, so a failing rename back still leaves the new picture shown.
//
// The number moves on before any file is touched, so a failing picture is
// skipped by the next call. Once the first rename has succeeded the file
// always gets its stored name back, also when the read fails; the read's
// error is then the one that travels on.
void OpenPicture(std::int32_t& pictureNo, const std::function<void(platform::TBitmap&&)>& install);

}  // namespace pictures
