/*
 * Turns a shell call into one request and hands it to the handler a test installed or, with none,
 * to the backend's system shell. A null operation or file becomes an empty text, while null
 * parameters or a null directory stay unset.
 */
#include "platform/widgets/Shell.h"

#include <utility>

#include "platform/widgets/Backend.h"

namespace platform {

namespace {

ShellHandler& Handler() {
    // Made on the first call, so it exists whenever ShellExec runs first.
    static ShellHandler handler;
    return handler;
}

std::optional<std::string> TextOrNull(const char* text) {
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

void ShellExec(const TForm* owner, const char* operation, const char* file, const char* parameters,
               const char* directory, int showCommand) {
    const ShellRequest request{owner,
                               operation != nullptr ? operation : "",
                               file != nullptr ? file : "",
                               TextOrNull(parameters),
                               TextOrNull(directory),
                               showCommand};
    if (Handler()) {
        Handler()(request);
    } else {
        backend::SystemShell(request);
    }
}

ShellHandler SetShellHandler(ShellHandler handler) {
    // std::exchange stores the new handler and returns the old one, so a test can put it back.
    return std::exchange(Handler(), std::move(handler));
}

}  // namespace platform
