#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class TControl;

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
    explicit TPopupMenu(TControl* owner);
    ~TPopupMenu();
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;

    TMenuItem* Add(const std::string& caption);
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }
    // Opens at a point in screen coordinates and returns at once.
    void Popup(int screenX, int screenY);

private:
    TControl* owner_;
    // The toolkit's menu, made when first opened.
    std::shared_ptr<void> native_;
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

}  // namespace platform
