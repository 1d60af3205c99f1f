/*
 * Builds the texts of file and registry errors: known Windows system codes map to fixed phrases,
 * and a registry message puts the value's name into its format.
 */
#include "Errors.h"

namespace platform {

EInOutError::EInOutError(int errorCode) : Exception(MessageFor(errorCode)), errorCode_(errorCode) {}

std::string EInOutError::MessageFor(int errorCode) {
    switch (errorCode) {
        case 2:
            return "File not found";
        case 3:
            return "Invalid filename";
        case 4:
            return "Too many open files";
        case 5:
            return "File access denied";
        default:
            // Any other code falls back to its number, so 32 gives "I/O error 32".
            return "I/O error " + std::to_string(errorCode);
    }
}

namespace {

std::string Formatted(std::string format, const std::string& name) {
    return format.replace(format.find("%s"), 2, name);
}

}  // namespace

ERegistryException::ERegistryException(const std::string& format, const std::string& name)
    : Exception(Formatted(format, name)) {}

}  // namespace platform
