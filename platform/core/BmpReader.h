#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/core/Graphics.h"

namespace platform {

// Headers beyond these are refused before anything is allocated: no picture
// the game can show comes near them, and a forged header must not make the
// reader reserve gigabytes.
constexpr int kMaxBitmapSide = 16384;
constexpr std::uint64_t kMaxBitmapPixelBytes = std::uint64_t{256} << 20;

// Decodes the bytes of a Windows bitmap file: the 12-byte core header or the
// 40-byte information header with its longer forms; 1, 4, 8, 16, 24 and 32
// bits per pixel; plain, RLE8, RLE4 and bit-field pixels; rows either way up.
// Pixels come out opaque.
//
// Throws EInvalidGraphic "Bitmap image is not valid" for content the reader
// does not accept, no bytes at all among it, and EReadError when the bytes
// end before the headers, the colour table or the pixel data the headers
// announce.
//
// Pixels that a run-length picture leaves out (by a delta, an early end of a
// line or of the picture) keep colour 0 of the table, as they do in a fresh
// device-independent bitmap whose memory starts zeroed. A run-length stream
// whose size the header leaves open is read no further than any encoding of
// the picture could need (4 bytes a pixel and 4 a row).
TBitmap DecodeBmp(std::span<const std::uint8_t> bytes);

// Reads a file and decodes it, with the same result as DecodeBmp on the
// file's first 512 MiB. The headers are read and checked first; then only the
// colour table and the pixel data that they call for are read, never the rest
// of a longer file. Throws EFOpenError "Cannot open file <fileName>" when it
// cannot be opened for reading or is no regular file (a pipe, a device, a
// folder), and EReadError when reading fails.
TBitmap LoadBitmapFile(const std::string& fileName);

}  // namespace platform
