#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Graphics.h"

namespace platform {

class TPopupMenu;

enum class TMouseButton { Left, Right, Middle };

// A picture control: shows its bitmap unscaled from its top-left corner and
// reports presses, releases and clicks. Where it has no bitmap it draws nothing.
class TImage : public QWidget {
public:
    TImage(QWidget* parent, int left, int top, int width, int height);
    ~TImage() override;

    // The drawing surface. A control without a picture first gets a bitmap of its own size.
    TCanvas& Canvas();
    const TBitmap& Picture() const { return picture_; }
    // Replaces the picture; sized to it when AutoSize is set.
    void SetPicture(TBitmap picture);
    // A picture built into the program, decoded when the control is first shown.
    void SetStoredPicture(const std::string& resourcePath) { storedPicture_ = resourcePath; }

    // A control hidden while it holds the mouse stops drawing at once and
    // still gets the release, as capture promises.
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }
    void BringToFront() { raise(); }
    void SetHint(const std::string& hint);
    void SetHandPointer() { setCursor(Qt::PointingHandCursor); }
    bool AutoSize = false;

    TPopupMenu* PopupMenu = nullptr;
    int Tag = 0;

    // A click is a press and release of the left button on the control; the
    // second press of a double click makes none.
    std::function<void()> OnClick;
    std::function<void(TMouseButton)> OnMouseDown;
    std::function<void(TMouseButton)> OnMouseUp;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Pressed(QMouseEvent* event, bool doubleClick);
    void Fire(const std::function<void()>& handler);

    void Changed();

    TBitmap picture_;
    TCanvas canvas_;
    bool repaintRequested_ = false;
    std::string storedPicture_;
    bool clickArmed_ = false;
    bool visible_ = true;
    int buttonsDown_ = 0;
};

}  // namespace platform
