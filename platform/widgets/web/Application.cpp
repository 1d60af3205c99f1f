// The page's event loop, the error report, menus, icons and addresses.
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/widgets/Backend.h"

namespace platform::backend {

namespace {

// clang-format off
EM_JS(void, PageEnded, (), { PavimoPopups.ended(); });
EM_JS(void, PageErrorReport, (const char* caption, const char* text), {
    PavimoPopups.errorReport(UTF8ToString(caption), UTF8ToString(text));
});
EM_JS(void, PageOpenAddress, (const char* address), {
    PavimoPage.openAddress(UTF8ToString(address));
});
// A picture file of the page's file system as an address the page can show.
EM_JS(void, PageIcon, (Widget* id, const char* path), {
    var url = URL.createObjectURL(new Blob([FS.readFile(UTF8ToString(path))],
                                           {type: "image/x-icon"}));
    if (id) {
        PavimoPage.setIcon(id, url);
    } else {
        PavimoPage.setProgramIcon(url);
    }
});
EM_JS(void, PageMenuBegin, (), { PavimoPopups.items = []; });
EM_JS(void, PageMenuItem, (const char* caption), {
    PavimoPopups.items.push(UTF8ToString(caption));
});
EM_JS(void, PageMenuOpen, (int menu, int x, int y), {
    PavimoPopups.popupMenu(menu, PavimoPopups.items, x, y);
});
// clang-format on

// The menu open now, by the number the page knows it by, and what its choice calls.
struct {
    int number = 0;
    std::function<void(int)> chosen;
} openMenu;

}  // namespace

// Where the pictures built into the program lie in the page's file system.
std::string ResourceFile(const std::string& resourcePath) {
    return "/assets/" + resourcePath.substr(resourcePath.find('/') + 1);
}

std::shared_ptr<void> StartToolkit(int& /*argc*/, char** /*argv*/) {
    return nullptr;
}

int RunLoop() {
    // The page's own loop dispatches from here on; main's windows stay as they are.
    emscripten_unwind_to_js_event_loop();
}

void QuitLoop() {
    PageEnded();
}

void SetProgramIcon(const TForm& /*mainForm*/, const std::string& resourcePath) {
    PageIcon(nullptr, ResourceFile(resourcePath).c_str());
}

void SetWindowIcon(TForm& form, const std::string& resourcePath) {
    PageIcon(form.Handle(), ResourceFile(resourcePath).c_str());
}

void ShowErrorReport(const std::string& caption, const std::string& text) {
    PageErrorReport(caption.c_str(), text.c_str());
}

void SystemShell(const ShellRequest& request) {
    PageOpenAddress(request.File.c_str());
}

void PopupMenu(TControl& /*owner*/, const std::vector<std::string>& items, TPoint screen,
               std::shared_ptr<void>& /*native*/, std::function<void(int)> chosen) {
    // One menu is open at a time: a new one closes any other, which chose nothing.
    openMenu = {openMenu.number + 1, std::move(chosen)};
    PageMenuBegin();
    for (const std::string& item : items) {
        PageMenuItem(item.c_str());
    }
    PageMenuOpen(openMenu.number, screen.X, screen.Y);
}

}  // namespace platform::backend

extern "C" EMSCRIPTEN_KEEPALIVE void pavimo_menu_chosen(int menu, int index) {
    auto& open = platform::backend::openMenu;
    if (menu == open.number && open.chosen) {
        std::exchange(open.chosen, {})(index);
    }
}
