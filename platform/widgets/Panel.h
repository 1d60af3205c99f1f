#pragma once

#include <QWidget>

#include "platform/core/Graphics.h"

namespace platform {

enum class TBevelCut { None, Lowered, Raised };

// A plain area of one colour with a bevel of one pixel along its edge.
// Controls placed on it stand on its colour.
class TPanel : public QWidget {
public:
    TPanel(QWidget* parent, int left, int top, int width, int height);
    ~TPanel() override;

    void SetColor(TColor color);
    TColor Color() const;
    TBevelCut BevelOuter = TBevelCut::Raised;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
