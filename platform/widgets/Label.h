#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "platform/widgets/Fonts.h"

namespace platform {

// A line of text that sizes itself to its caption. It draws one line, left
// aligned, on its parent's colour, and reports left clicks.
class TLabel : public QWidget {
public:
    TLabel(QWidget* parent, int left, int top);
    ~TLabel() override;

    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }
    void SetFont(const TFont& font);
    const TFont& Font() const { return font_; }
    void SetHint(const std::string& hint);
    void SetHandPointer() { setCursor(Qt::PointingHandCursor); }

    // A press and release of the left button on the label; the second press
    // of a double click makes none.
    std::function<void()> OnClick;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void AdjustSize();

    std::string caption_;
    TFont font_;
    bool clickArmed_ = false;
    bool shown_ = false;
};

}  // namespace platform
