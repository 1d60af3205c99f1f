/*
 * A context menu owning its items: Popup hides any hint, hands the captions to the backend with
 * the toolkit menu it keeps, and maps the chosen index back to that item's OnClick.
 */
#include "platform/widgets/Menu.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/Hints.h"

namespace platform {

TPopupMenu::TPopupMenu(TControl* owner) : owner_(owner) {}

TPopupMenu::~TPopupMenu() = default;

TMenuItem* TPopupMenu::Add(const std::string& caption) {
    items_.push_back(std::make_unique<TMenuItem>(caption));
    return items_.back().get();
}

void TPopupMenu::Popup(int screenX, int screenY) {
    hints::Hide();
    std::vector<std::string> captions;
    for (const auto& item : items_) {
        captions.push_back(item->Caption());
    }
    backend::PopupMenu(*owner_, captions, {screenX, screenY}, native_, [this](int index) {
        // An index outside the items fires nothing.
        if (index >= 0 && static_cast<std::size_t>(index) < items_.size()) {
            TControl::Fire(items_[static_cast<std::size_t>(index)]->OnClick);
        }
    });
}

}  // namespace platform
