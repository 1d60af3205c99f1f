#pragma once

#include <chrono>

namespace platform {

// Takes the exclusive lock on an open file, waiting up to patience for another holder: 0 once
// held, ENOLCK on a file system that cannot lock, EWOULDBLOCK when the wait ran out, else the
// system's error.
int LockWithin(int fd, std::chrono::milliseconds patience);

}  // namespace platform
