#include "pictures/PictureNames.h"

namespace pictures {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

std::string BaseName(std::int32_t pictureNo) {
    return std::string(kPictureFolder) + kSeparator + std::to_string(pictureNo);
}

}  // namespace

std::int32_t NextPictureNo(std::int32_t pictureNo) {
    // Unsigned arithmetic wraps without undefined behaviour; the conversion back is modular in
    // C++20.
    const auto next = static_cast<std::int32_t>(static_cast<std::uint32_t>(pictureNo) + 1u);
    return next > kPictureCount ? 1 : next;
}

std::string StoredName(std::int32_t pictureNo) {
    return BaseName(pictureNo) + ".grl";
}

std::string ReadingName(std::int32_t pictureNo) {
    return BaseName(pictureNo) + ".bmp";
}

}  // namespace pictures
