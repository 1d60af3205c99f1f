#pragma once

#include <cstdint>
#include <string>

namespace pictures {

constexpr std::int32_t kPictureCount = 10;

// The folder the pictures lie in, below the current one.
constexpr const char* kPictureFolder = "Graph";

// The picture after `pictureNo`: one more, wrapping around in 32 bits, and
// back to 1 past the last picture. Numbers of 0 or less are kept as they come.
std::int32_t NextPictureNo(std::int32_t pictureNo);

// "Graph/7.grl": the name a picture file rests under.
std::string StoredName(std::int32_t pictureNo);
// "Graph/7.bmp": the name it carries while it is read.
std::string ReadingName(std::int32_t pictureNo);

}  // namespace pictures
