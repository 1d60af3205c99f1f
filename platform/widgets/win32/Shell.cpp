/*
 * Passes a shell request to ShellExecuteA, using the owner form's window when one is given.
 */
#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

void SystemShell(const ShellRequest& request) {
    const HWND owner = request.Owner != nullptr ? FormOf(request.Owner)->Hwnd() : nullptr;
    // Directory and parameters that are not set are passed as null.
    ShellExecuteA(owner, request.Operation.c_str(), request.File.c_str(),
                  request.Parameters ? request.Parameters->c_str() : nullptr,
                  request.Directory ? request.Directory->c_str() : nullptr, request.ShowCommand);
}

}  // namespace platform::backend
