/*
 * Shows a popup list of strings and reports the chosen index. A presenter, once set, replaces the
 * system menu entirely; otherwise a system popup menu is built and tracked modally at the point
 * given.
 */
#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

namespace {

MenuPresenter& Presenter() {
    static MenuPresenter presenter;
    return presenter;
}

}  // namespace

void SetMenuPresenter(MenuPresenter presenter) {
    Presenter() = std::move(presenter);
}

void PopupMenu(TControl& owner, const std::vector<std::string>& items, TPoint screen,
               std::shared_ptr<void>& native, std::function<void(int)> chosen) {
    if (Presenter()) {
        Presenter()(items, std::move(chosen));
        return;
    }
    // The menu is built only while native is empty; the caller's handle keeps it for later calls
    // and destroys it once released.
    if (native == nullptr) {
        HMENU menu = CreatePopupMenu();
        // Ids start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when the menu is
        // dismissed.
        UINT id = 1;
        for (const std::string& item : items) {
            AppendMenuW(menu, MF_STRING, id++, WideText(item).c_str());
        }
        native = std::shared_ptr<void>(
            menu, [](void* handle) { DestroyMenu(static_cast<HMENU>(handle)); });
    }
    // The menu runs its own loop until an item is chosen or it is dismissed.
    const Widget& window = *FormOf(&owner.Form());
    const POINT at = window.ToScreen(screen);
    const auto picked = static_cast<UINT>(TrackPopupMenu(
        static_cast<HMENU>(native.get()), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x,
        at.y, 0, window.Hwnd(), nullptr));
    // Id n maps to index n-1, so picking the third item returns 3 and calls chosen(2).
    if (picked >= 1 && picked <= items.size()) {
        chosen(static_cast<int>(picked - 1));
    }
}

}  // namespace platform::backend
