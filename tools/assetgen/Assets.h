#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Bmp.h"
#include "tools/assetgen/Raster.h"

namespace assetgen {

struct GeneratedFile {
    std::string path;  // relative to the repository's root
    Bytes bytes;
};

// The sizes of the program icon in the desktop's icon theme.
constexpr int kDesktopIconSides[] = {32, 48, 64, 128, 256};
// The sizes of the page's icons for a home screen, each also as a maskable icon.
constexpr int kWebIconSides[] = {192, 512};

// Every picture the game ships, byte for byte the same on every run.
std::vector<GeneratedFile> GenerateAssets();

Bytes EncodeJpeg(const Image& image, int quality);
Bytes EncodePng(const Image& image);

// A look at everything together: the window with a dealt board, the logo, the icons and
// the ten pictures.
Image DrawPreview();

}  // namespace assetgen
