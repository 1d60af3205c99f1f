/*
 * Explains a failed open: empty when open, else non-regular or the saved system code's message.
 */
#include "platform/core/FileRead.h"

#include "platform/core/FileSystem.h"

namespace platform {

std::string TInputFile::Problem() const {
    if (open_) {
        return {};
    }
    return notRegular_ ? "not a regular file" : SystemMessage(error_);
}

}  // namespace platform
