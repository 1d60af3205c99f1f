/*
 * Paints a label into its form: it fills the whole area, so it reports its full size as opaque,
 * and draws the caption on top in the control's font.
 */
#include "platform/widgets/Backend.h"
#include "platform/widgets/win32/Widget.h"

namespace platform::backend {

Widget* MakeLabel(TLabel& label) {
    return new LabelWidget(label);
}

RECT LabelWidget::OpaqueRect() const {
    return {0, 0, label_.Width(), label_.Height()};
}

void LabelWidget::Paint(HDC dc, const RECT& area) {
    FillArea(dc, area, ColorOr(label_.Background(), COLOR_BTNFACE));
    SetTextColor(dc, ColorOr(label_.Font().Color, COLOR_WINDOWTEXT));
    // The background is already filled, so the text is drawn without its own fill.
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, FontHandle());
    const std::wstring text = WideText(label_.Caption());
    TextOutW(dc, area.left, area.top, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc, old);
}

}  // namespace platform::backend
