#pragma once

#include <QMenu>
#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class TMenuItem {
public:
    explicit TMenuItem(const std::string& caption) : caption_(caption) {}
    const std::string& Caption() const { return caption_; }
    std::function<void()> OnClick;

private:
    std::string caption_;
};

// A context menu that controls share; it is built when first opened.
class TPopupMenu {
public:
    explicit TPopupMenu(QWidget* owner) : owner_(owner) {}
    ~TPopupMenu();

    TMenuItem* Add(const std::string& caption);
    // Opens at a point in screen coordinates and returns at once.
    void Popup(QPoint screenPos);

private:
    QWidget* owner_;
    QMenu* menu_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

}  // namespace platform
