#include "platform/widgets/Backend.h"

#ifdef _WIN32
// windows.h first: shellapi.h builds on it.
#include <windows.h>

#include <shellapi.h>

#include "platform/widgets/qt/Widget.h"
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace platform::backend {

void SystemShell(const ShellRequest& request) {
#ifdef _WIN32
    const HWND owner =
        request.Owner != nullptr ? reinterpret_cast<HWND>(QtOf(*request.Owner)->winId()) : nullptr;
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

}  // namespace platform::backend
