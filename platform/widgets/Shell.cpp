#include "platform/widgets/Shell.h"

#include <QWidget>
#include <utility>

#ifdef _WIN32
// windows.h first: shellapi.h builds on it.
#include <windows.h>

#include <shellapi.h>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace platform {

namespace {

ShellHandler& Handler() {
    static ShellHandler handler;
    return handler;
}

std::optional<std::string> TextOrNull(const char* text) {
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

void SystemShell(const ShellRequest& request) {
#ifdef _WIN32
    const HWND owner =
        request.Owner != nullptr ? reinterpret_cast<HWND>(request.Owner->winId()) : nullptr;
    ShellExecuteA(owner, request.Operation.c_str(), request.File.c_str(),
                  request.Parameters ? request.Parameters->c_str() : nullptr,
                  request.Directory ? request.Directory->c_str() : nullptr, request.ShowCommand);
#else
    // xdg-open is started detached, so a slow or missing handler never holds the game up.
    if (request.Operation == "open") {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(request.File), QUrl::TolerantMode));
    }
#endif
}

}  // namespace

void ShellExec(const QWidget* owner, const char* operation, const char* file,
               const char* parameters, const char* directory, int showCommand) {
    const ShellRequest request{owner,
                               operation != nullptr ? operation : "",
                               file != nullptr ? file : "",
                               TextOrNull(parameters),
                               TextOrNull(directory),
                               showCommand};
    if (Handler()) {
        Handler()(request);
    } else {
        SystemShell(request);
    }
}

ShellHandler SetShellHandler(ShellHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

}  // namespace platform
