/*
 * Shows a control's popup menu, building the QMenu only on the first call and keeping it in the
 * caller's native handle, which later calls reuse.
 */
#include <QMenu>
#include <QPointer>

#include "platform/widgets/Backend.h"
#include "platform/widgets/qt/Widget.h"

namespace platform::backend {

void PopupMenu(TControl& owner, const std::vector<std::string>& items, TPoint screen,
               std::shared_ptr<void>& native, std::function<void(int)> chosen) {
    // Once a menu exists, the items passed on later calls are not read.
    if (native == nullptr) {
        auto* menu = new QMenu(QtOf(owner.Form()));
        int index = 0;
        for (const std::string& item : items) {
            QObject::connect(menu->addAction(QString::fromStdString(item)), &QAction::triggered,
                             menu, [chosen, index] { chosen(index); });
            ++index;
        }
        // The menu goes with the layer's, whose items its actions call.
        native = std::shared_ptr<void>(new QPointer<QMenu>(menu), [](void* pointer) {
            auto* held = static_cast<QPointer<QMenu>*>(pointer);
            delete held->data();
            delete held;
        });
    }
    QMenu* menu = *static_cast<QPointer<QMenu>*>(native.get());
    // The QPointer reads null once the menu is destroyed, for instance with its parent form.
    if (menu != nullptr) {
        menu->popup(QPoint(screen.X, screen.Y));
    }
}

}  // namespace platform::backend
