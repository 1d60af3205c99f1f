#include <memory>

#ifdef __linux__
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#endif

#include "platform/widgets/Application.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

// What the game was started with stays its own: the launcher's lock on the picture folder must
// end with the game, not live on in a browser that the About window's address started.
void KeepInheritedFilesFromChildren() {
    // Windows passes on no descriptors unasked, and a page starts no programs.
#ifdef __linux__
    if (close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) == 0) {
        return;
    }
    // Kernels before 5.11 mark them one by one.
    if (DIR* open = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(open)) {
            const int fd = std::atoi(entry->d_name);
            if (fd > 2) {
                fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
            }
        }
        closedir(open);
    }
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    KeepInheritedFilesFromChildren();
    platform::TApplication application(argc, argv);
    application.SetIcon(":/pavimo.ico");

    const auto form1 = std::make_unique<ui::TForm1>();
    const auto form2 = std::make_unique<ui::TForm2>(*form1);

    const int status = application.MessageLoop();
    // A first run's store may still be on its way to the disk: a failure is still the player's
    // to hear of, even when the game is closed before any save.
    form1->WaitForStore();
    return status;
}
