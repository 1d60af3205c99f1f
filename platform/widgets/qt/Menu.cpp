#include "platform/widgets/Menu.h"

#include <QMenu>
#include <QPointer>

#include "platform/widgets/Application.h"
#include "platform/widgets/qt/Widget.h"

namespace platform::backend {

class Menu {
public:
    QPointer<QMenu> menu;
};

}  // namespace platform::backend

namespace platform {

TPopupMenu::TPopupMenu(TControl* owner) : owner_(owner), menu_(std::make_unique<backend::Menu>()) {}

TPopupMenu::~TPopupMenu() {
    delete menu_->menu;
}

TMenuItem* TPopupMenu::Add(const std::string& caption) {
    items_.push_back(std::make_unique<TMenuItem>(caption));
    return items_.back().get();
}

void TPopupMenu::Popup(int screenX, int screenY) {
    if (menu_->menu == nullptr) {
        menu_->menu = new QMenu(backend::QtOf(owner_));
        for (const auto& item : items_) {
            TMenuItem* target = item.get();
            QObject::connect(menu_->menu->addAction(QString::fromStdString(item->Caption())),
                             &QAction::triggered, menu_->menu, [target] {
                                 if (target->OnClick) {
                                     Application->Run(target->OnClick);
                                 }
                             });
        }
    }
    menu_->menu->popup(QPoint(screenX, screenY));
}

}  // namespace platform
