/*
 * Opens, reads and closes a regular file through a POSIX descriptor: the constructor records why
 * an open failed, and Read loops until the count is filled or the file ends.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/FileRead.h"

namespace platform {

TInputFile::TInputFile(const std::string& path) {
    // Without O_NONBLOCK a pipe with no writer would hold the open until one comes.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        missing_ = error_ == ENOENT;
        return;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        error_ = errno;
        close(fd);
        return;
    }
    // Pipes, devices and folders are closed and marked here, so open_ stays false and Read returns
    // nullopt.
    if (!S_ISREG(info.st_mode)) {
        notRegular_ = true;
        close(fd);
        return;
    }
    open_ = true;
    size_ = static_cast<std::uint64_t>(info.st_size);
    handle_ = fd;
}

TInputFile::~TInputFile() {
    if (open_) {
        close(static_cast<int>(handle_));
    }
}

std::optional<std::size_t> TInputFile::Read(std::uint8_t* into, std::size_t count) {
    if (!open_) {
        return std::nullopt;
    }
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = read(static_cast<int>(handle_), into + done, count - done);
        // A read interrupted by a signal is retried, not reported as a failure.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        // Zero bytes means end of file; the short count is returned, not an error.
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace platform
