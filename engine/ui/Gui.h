#pragma once
// Immediate-mode controls for OnGui: drawn above every canvas in the frame they are
// called, in screen pixels with a top-left origin (y down), like a menu laid out in
// rows from the top of the screen.
#include <string_view>

#include "engine/math/RectF.h"

namespace Engine {

class Gui {
public:
    static constexpr int kDefaultFontSize = 14;

    /// Draws a button; true in the frame a press that began inside it is released inside it.
    /// fontSize is in pixels (0: the default).
    static bool Button(const RectF& screenRect, std::string_view label, int fontSize = 0);
};

}  // namespace Engine
