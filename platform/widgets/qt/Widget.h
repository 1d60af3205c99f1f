#pragma once

// The Qt backend's window behind a form. Only the backend includes this.

#include <QMargins>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "platform/widgets/Backend.h"
#include "platform/widgets/Form.h"

class QContextMenuEvent;
class QMouseEvent;

namespace platform::backend {

// The toolkit's name for each of the layer's mouse buttons.
struct ButtonName {
    TMouseButton button;
    Qt::MouseButton qt;
};
inline constexpr ButtonName kButtonNames[] = {{TMouseButton::Left, Qt::LeftButton},
                                              {TMouseButton::Right, Qt::RightButton},
                                              {TMouseButton::Middle, Qt::MiddleButton}};

// A form's window. It presents the pixels the layer composes for it and hands its input to the
// layer, which knows the controls.
class Widget : public QWidget {
public:
    Widget(TForm& form, bool owned);
    TForm& Form() const { return form_; }

    void ShowForm();
    // The frame's widths: the toolkit's once the window manager has framed the window, before
    // that what it answers when asked for an unmapped window's frame.
    QMargins Frame();
    // The screen's scale the window stands on, as the layer maps it.
    TScale Scale() const;
    // A point of the client area in the game's pixels.
    TPoint GamePoint(QPointF client) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Later, so that the activation being handled now is over first.
    void HandOverLater();
    bool MousePressedOnWindow(QMouseEvent* event);
    void WatchWindow();
    void CheckFrame();

    TForm& form_;
    bool watching_ = false;
    bool frameKnown_ = false;
    // A press on the drag strip, taken before the widgets saw it, until every button is up.
    bool stripPressed_ = false;
    // The window manager's answer for the unmapped window; zero where none answered.
    std::optional<QMargins> frameAsked_;
};

// The toolkit's font for a font the layer names.
QFont QtFont(const TextFont& font);

inline Widget* QtOf(const TForm& form) {
    return form.Handle();
}

}  // namespace platform::backend
