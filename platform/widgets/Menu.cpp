#include "platform/widgets/Menu.h"

#include "platform/widgets/Application.h"

namespace platform {

TPopupMenu::~TPopupMenu() = default;

TMenuItem* TPopupMenu::Add(const std::string& caption) {
    items_.push_back(std::make_unique<TMenuItem>(caption));
    return items_.back().get();
}

void TPopupMenu::Popup(QPoint screenPos) {
    if (menu_ == nullptr) {
        menu_ = new QMenu(owner_);
        for (const auto& item : items_) {
            TMenuItem* target = item.get();
            QObject::connect(menu_->addAction(QString::fromStdString(item->Caption())),
                             &QAction::triggered, menu_, [target] {
                                 if (target->OnClick) {
                                     Application->Run(target->OnClick);
                                 }
                             });
        }
    }
    menu_->popup(screenPos);
}

}  // namespace platform
