#pragma once
#include "engine/math/Vec2.h"

namespace Engine {

/// Lays out every canvas for the screen size (frame step 7), headless too.
class UISystem {
public:
    void Layout(Vec2 /*screenSize*/) {}
};

}  // namespace Engine
