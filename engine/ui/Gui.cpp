#include "engine/ui/Gui.h"

#include <algorithm>

#include "engine/math/Color.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {
RectF ToBottomLeft(const UISystem& ui, const RectF& r) {
    return {r.x, ui.screenSize().y - r.y - r.height, r.width, r.height};
}

const Color kFrame{0.55f, 0.55f, 0.55f, 0.9f};
const Color kFace{0.22f, 0.22f, 0.22f, 0.9f};
const Color kFaceHeld{0.12f, 0.12f, 0.12f, 0.95f};
const Color kLabel{0.92f, 0.92f, 0.92f, 1.0f};
}  // namespace

bool Gui::Button(const RectF& screenRect, std::string_view label, int fontSize) {
    UISystem* ui = UISystem::Current();
    if (!ui) return false;
    const RectF r = ToBottomLeft(*ui, screenRect);
    bool held = false, clicked = false;
    for (const UISystem::Pointer& p : ui->pointers()) {
        if (!p.inUse || !r.Contains(p.downPosition)) continue;
        held = held || p.held;
        clicked = clicked || (p.released && !p.canceled && r.Contains(p.position));
    }
    const float border = std::max(1.0f, std::min(r.width, r.height) * 0.02f);
    ui->AddRect(r, kFrame);
    ui->AddRect({r.x + border, r.y + border, r.width - 2 * border, r.height - 2 * border}, held ? kFaceHeld : kFace);
    ui->AddText(r, label, fontSize > 0 ? fontSize : kDefaultFontSize, kLabel, TextAnchor::MiddleCenter);
    return clicked;
}

}  // namespace Engine
