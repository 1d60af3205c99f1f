#pragma once

#include <cstddef>

namespace allocationtest {

// The largest single allocation made through operator new while it lives, so
// that a test sees whether a forged header made the reader reserve memory
// before checking the file. The test program's operator new reports to it.
class LargestAllocation {
public:
    LargestAllocation();
    std::size_t Bytes() const;
};

}  // namespace allocationtest
