#include "platform/widgets/Menu.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

class Menu {
public:
    HMENU handle = nullptr;
};

namespace {

MenuPresenter& Presenter() {
    static MenuPresenter presenter;
    return presenter;
}

}  // namespace

void SetMenuPresenter(MenuPresenter presenter) {
    Presenter() = std::move(presenter);
}

}  // namespace platform::backend

namespace platform {

TPopupMenu::TPopupMenu(TControl* owner) : owner_(owner), menu_(std::make_unique<backend::Menu>()) {}

TPopupMenu::~TPopupMenu() {
    if (menu_->handle != nullptr) {
        DestroyMenu(menu_->handle);
    }
}

TMenuItem* TPopupMenu::Add(const std::string& caption) {
    items_.push_back(std::make_unique<TMenuItem>(caption));
    return items_.back().get();
}

void TPopupMenu::Popup(int screenX, int screenY) {
    if (backend::Presenter()) {
        backend::Presenter()(*this, screenX, screenY);
        return;
    }
    if (menu_->handle == nullptr) {
        menu_->handle = CreatePopupMenu();
        UINT id = 1;
        for (const auto& item : items_) {
            AppendMenuW(menu_->handle, MF_STRING, id++, WideText(item->Caption()).c_str());
        }
    }
    const HWND owner = backend::W32Of(owner_)->Form().Hwnd();
    // The menu runs its own loop until an item is chosen or it is dismissed.
    const auto chosen = static_cast<UINT>(
        TrackPopupMenu(menu_->handle, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screenX,
                       screenY, 0, owner, nullptr));
    if (chosen >= 1 && chosen <= items_.size()) {
        TMenuItem* item = items_[chosen - 1].get();
        if (item->OnClick && Application != nullptr) {
            Application->Run(item->OnClick);
        }
    }
}

}  // namespace platform
