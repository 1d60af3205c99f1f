/*
 * Converts the layer's fonts into Qt's and applies them to widgets. The text colour is set through
 * the palette only when the font carries one; otherwise the widget's palette stays as it was. The
 * font substitutions are registered once, on the first call.
 */
#include "platform/widgets/qt/Fonts.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace platform::backend {

QFont ToQFont(const TFont& font) {
    QFont result(QString::fromStdString(font.Name));
    // The height is set in pixels, not points, so it does not depend on the screen's dots per
    // inch.
    result.setPixelSize(font.Height);
    return result;
}

void ApplyFont(QWidget& widget, const TFont& font) {
    widget.setFont(ToQFont(font));
    if (font.Color) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgb(*font.Color));
        widget.setPalette(palette);
    }
}

void UseFontSubstitutes() {
    // Done on first use, not at start-up: nothing shown at start-up needs these fonts.
    static const bool done = [] {
        for (const TFontSubstitute& substitute : kFontSubstitutes) {
            QFont::insertSubstitution(QString::fromLatin1(substitute.Name),
                                      QString::fromLatin1(substitute.Substitute));
        }
        return true;
    }();
    (void)done;
}

}  // namespace platform::backend
