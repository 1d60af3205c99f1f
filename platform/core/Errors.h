#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The layer's errors. Each carries the exact text the error report shows;
// the report itself adds the closing full stop where one is due.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A failed file operation, with the Windows system error code it stands for.
class EInOutError : public Exception {
public:
    explicit EInOutError(int errorCode);
    int ErrorCode() const { return errorCode_; }

    static std::string MessageFor(int errorCode);

private:
    int errorCode_;
};

// Content that is no picture the reader accepts.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A stream that ended before the reader had what it needed.
class EReadError : public Exception {
public:
    EReadError() : Exception("Stream read error") {}
};

// A file that could not be opened for reading.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& fileName) : Exception("Cannot open file " + fileName) {}
};

class ERegistryException : public Exception {
public:
    using Exception::Exception;
    // "Failed to get data for '%s'" and its kin, the value's name in place of %s.
    ERegistryException(const std::string& format, const std::string& name);
};

}  // namespace platform
