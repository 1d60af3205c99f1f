#pragma once

#include "platform/widgets/Fonts.h"

class QFont;
class QWidget;

namespace platform::backend {

QFont ToQFont(const TFont& font);

// Gives a widget the font for its text and, when the font names one, the text colour.
void ApplyFont(QWidget& widget, const TFont& font);

// Where the Windows fonts the layouts name are missing, free look-alikes take
// their place, the same ones whatever else is installed. Called before the
// first text in such a font is measured; later calls do nothing.
void UseFontSubstitutes();

}  // namespace platform::backend
