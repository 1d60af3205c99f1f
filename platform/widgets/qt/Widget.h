#pragma once

// The Qt backend's objects behind the layer's controls and windows. Only the
// backend includes this.

#include <QMargins>
#include <QPoint>
#include <QWidget>
#include <optional>

#include "platform/widgets/Control.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"

class QContextMenuEvent;
class QMouseEvent;

namespace platform::backend {

// Every control's widget; it knows the control it stands for. A control's widget only draws:
// its window takes the mouse and asks the layer which control a point belongs to.
class Widget : public QWidget {
public:
    Widget(TControl& control, QWidget* parent);
    TControl& Control() const { return control_; }

    // A control's drawing steps between two paints ask for one repaint.
    void RequestRepaint();

protected:
    bool event(QEvent* event) override;

private:
    TControl& control_;
    bool repaintRequested_ = false;
};

inline Widget* QtOf(const TControl* control) {
    return control->Handle();
}

// The toolkit's name for each of the layer's mouse buttons.
struct ButtonName {
    TMouseButton button;
    Qt::MouseButton qt;
};
inline constexpr ButtonName kButtonNames[] = {{TMouseButton::Left, Qt::LeftButton},
                                              {TMouseButton::Right, Qt::RightButton},
                                              {TMouseButton::Middle, Qt::MiddleButton}};

class ImageWidget : public Widget {
public:
    ImageWidget(TImage& image, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TImage& image_;
};

class LabelWidget : public Widget {
public:
    LabelWidget(TLabel& label, QWidget* parent) : Widget(label, parent), label_(label) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLabel& label_;
};

class PanelWidget : public Widget {
public:
    PanelWidget(TPanel& panel, QWidget* parent) : Widget(panel, parent), panel_(panel) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPanel& panel_;
};

class FormWidget : public Widget {
public:
    FormWidget(TForm& form, bool owned);

    void ShowForm();
    // The frame's widths: the toolkit's once the window manager has framed the window, before
    // that what it answers when asked for an unmapped window's frame.
    QMargins Frame();
    // The pointer's shape over the control under it.
    void FollowPointer(QPoint client);

protected:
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

inline FormWidget* FormOf(const TForm& form) {
    return static_cast<FormWidget*>(QtOf(&form));
}

}  // namespace platform::backend
