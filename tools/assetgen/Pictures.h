#pragma once

#include <string>
#include <vector>

#include "board/Cutting.h"
#include "tools/assetgen/Bmp.h"
#include "tools/assetgen/Raster.h"

namespace assetgen {

constexpr int kPictureSize = board::kPictureSize;

struct Picture {
    std::string subject;
    std::string variant;  // how the file stores it
    Image pixels;         // what a reader decodes from the file
    Bytes file;
};

// The ten pictures of the game, in play order.
std::vector<Picture> DrawPictures();

}  // namespace assetgen
