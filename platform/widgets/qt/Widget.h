#pragma once

// The Qt backend's objects behind the layer's controls and windows. Only the
// backend includes this.

#include <QPoint>
#include <QWidget>
#include <string>

#include "platform/widgets/Control.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"

class QContextMenuEvent;
class QMouseEvent;

namespace platform::backend {

// Every control's widget; it knows the control it stands for.
class Widget : public QWidget {
public:
    Widget(TControl& control, QWidget* parent) : QWidget(parent), control_(control) {}
    TControl& Control() const { return control_; }

    // The control's own visibility setting, apart from whether its parents are shown.
    virtual bool VisibleSetting() const;
    virtual void SetVisibleSetting(bool visible);

private:
    TControl& control_;
};

inline Widget* QtOf(const TControl* control) {
    return control->Handle();
}

// Pictures and labels: mouse events, the context menu and the hint.
class ControlWidget : public Widget {
public:
    using Widget::Widget;

    // A control hidden while it holds the mouse stops drawing at once and
    // still gets the release, as capture promises. A button it saw pressed
    // but will never see released (a popup or another window took the mouse)
    // holds nothing, so hiding it then hides it at once.
    bool VisibleSetting() const override { return visible_; }
    void SetVisibleSetting(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Pressed(QMouseEvent* event, bool doubleClick);

    bool clickArmed_ = false;
    bool visible_ = true;
    Qt::MouseButtons buttonsDown_;
};

class ImageWidget : public ControlWidget {
public:
    ImageWidget(TImage& image, QWidget* parent);

    void RequestRepaint();
    std::string storedPicture;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TImage& image_;
    bool repaintRequested_ = false;
};

class LabelWidget : public ControlWidget {
public:
    LabelWidget(TLabel& label, QWidget* parent);
    void AdjustSize();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TLabel& label_;
    bool shown_ = false;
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
    FormWidget(TForm& form, TForm::Border border, int clientWidth, int clientHeight,
               const std::string& caption);

    void ShowForm();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A disabled form hands the player over to the windows it owns, as the system does when
    // a disabled owner is clicked or activated.
    void BringOwnedToFront();
    bool IsCaption(QPoint globalPos) const;
    bool MousePressedOnWindow(QMouseEvent* event);
    void WatchWindow();

    TForm& form_;
    bool shown_ = false;
    bool watching_ = false;
    // The window follows the pointer itself where the window manager cannot move it.
    bool dragging_ = false;
    QPoint dragStartPointer_;
    QPoint dragStartWindow_;
};

}  // namespace platform::backend
