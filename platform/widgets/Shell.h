#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

class TForm;

// The show command that opens the program's window as it is.
constexpr int kSwShow = 5;

// One request to the shell: the operation on a file or address, handed to
// the program the user has registered for it.
struct ShellRequest {
    const TForm* Owner = nullptr;
    std::string Operation;
    std::string File;
    std::optional<std::string> Parameters;
    std::optional<std::string> Directory;
    int ShowCommand = 0;
    friend bool operator==(const ShellRequest&, const ShellRequest&) = default;
};

// Asks the shell to run an operation ("open") on a file or an address and
// returns at once. What becomes of it is not reported: a failure shows nothing.
// Null texts stay null; the owner's window owns any message the shell shows.
void ShellExec(const TForm* owner, const char* operation, const char* file, const char* parameters,
               const char* directory, int showCommand);

using ShellHandler = std::function<void(const ShellRequest&)>;

// Tests take the requests instead of the shell. Returns the handler replaced;
// an empty handler gives the requests back to the shell.
ShellHandler SetShellHandler(ShellHandler handler);

}  // namespace platform
