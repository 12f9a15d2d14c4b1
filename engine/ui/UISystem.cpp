#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITreeWalk.h"

namespace Engine {

namespace {
UISystem* g_current = nullptr;
constexpr int kMouse = -1;
}  // namespace

UISystem::UISystem() : m_previous(g_current) { g_current = this; }
UISystem::~UISystem() {
    if (g_current == this) g_current = m_previous;
}

UISystem* UISystem::Current() { return g_current; }

void UISystem::Layout(Vec2 screenSize) {
    m_screenSize = screenSize;
    m_drawList.Clear();
    ProcessPointers();
    Canvas::CollectRootCanvases(m_canvases);
    for (Canvas* canvas : m_canvases) DrawCanvas(*canvas);
}

void UISystem::DrawCanvas(Canvas& canvas) {
    UIPlacement placement = CanvasPlacement(m_screenSize, canvas.ScaleFactorFor(m_screenSize));
    WalkUITree(canvas.gameObject(), placement, true, [&](Graphic& g, const UIPlacement& p, float alpha, bool) {
        Color multiplier = g.tint();
        multiplier.a *= alpha;
        g.Populate(p, multiplier, m_drawList);
    });
}

// --- pointers ------------------------------------------------------------------------

UISystem::Pointer* UISystem::FindPointer(int id) {
    for (Pointer& p : m_pointers)
        if (p.inUse && p.id == id) return &p;
    return nullptr;
}

UISystem::Pointer* UISystem::FreePointer() {
    for (Pointer& p : m_pointers)
        if (!p.inUse) return &p;
    // Every slot is held: a finger whose end never came is given up for the new one.
    for (Pointer& p : m_pointers)
        if (p.id != kMouse && p.held) {
            Release(p.id, p.position, true);
            return &p;
        }
    return &m_pointers[0];
}

Button* UISystem::ButtonUnder(Vec2 position) {
    GraphicRaycaster::RaycastAll(position, m_screenSize, m_hits);
    if (m_hits.empty()) return nullptr;
    // Only the topmost graphic takes the press; it goes to the nearest button at or above it.
    for (Transform* t = &m_hits.front().graphic->transform(); t; t = t->parent()) {
        Button* b = t->gameObject().GetComponent<Button>();
        if (b && b->IsActiveAndEnabled()) return b;
    }
    return nullptr;
}

void UISystem::Press(int id, Vec2 position) {
    Pointer* p = FindPointer(id);
    if (!p)
        p = FreePointer();
    else if (Button* old = p->pressed.Get())
        old->OnPointerUp();  // a new press without an end to the old one
    *p = Pointer{};
    p->id = id;
    p->inUse = p->held = true;
    p->downPosition = p->position = position;
    if (Button* b = ButtonUnder(position)) {
        b->OnPointerDown();
        p->pressed = b;
    }
}

void UISystem::Release(int id, Vec2 position, bool canceled) {
    Pointer* p = FindPointer(id);
    if (!p || !p->held) return;
    p->held = false;
    p->released = true;
    p->canceled = canceled;
    p->position = position;
    Button* pressed = p->pressed.Get();
    p->pressed = nullptr;
    if (!pressed) return;
    pressed->OnPointerUp();
    if (!canceled && ButtonUnder(position) == pressed) pressed->OnPointerClick();
}

void UISystem::ProcessPointers() {
    for (Pointer& p : m_pointers)
        if (p.inUse && !p.held) p = Pointer{};
    if (!m_input) return;

    for (const Touch& t : m_input->touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                Press(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (Pointer* p = FindPointer(t.fingerId)) p->position = t.position;
                break;
            case TouchPhase::Ended:
                Release(t.fingerId, t.position, false);
                break;
            case TouchPhase::Canceled:
                Release(t.fingerId, t.position, true);
                break;
        }
    }
    // The mouse stands in for a finger only in frames without touches, so a touch screen
    // that also reports its touches as mouse clicks does not press twice.
    if (!m_input->touches().empty()) return;
    Vec2 mouse = m_input->mousePosition();
    if (m_input->GetMouseButtonDown(0))
        Press(kMouse, mouse);
    else if (m_input->GetMouseButtonUp(0))
        Release(kMouse, mouse, false);
    else if (Pointer* p = FindPointer(kMouse))
        p->position = mouse;
}

// --- immediate-mode drawing --------------------------------------------------------------

void UISystem::AddRect(const RectF& rect, const Color& color) {
    if (color.a <= 0.0f) return;
    UIQuad& q = m_drawList.quads.emplace_back();
    q.corners[0] = {rect.xMin(), rect.yMin()};
    q.corners[1] = {rect.xMin(), rect.yMax()};
    q.corners[2] = {rect.xMax(), rect.yMax()};
    q.corners[3] = {rect.xMax(), rect.yMin()};
    q.color = color;
}

void UISystem::AddText(const RectF& rect, std::string_view text, int fontSize, const Color& color,
                       TextAnchor alignment) {
    FontRef font = Font::Default();
    if (!font || text.empty()) return;
    TextStyle style;
    style.font = font.get();
    style.fontSize = static_cast<float>(fontSize);
    style.rect = rect;
    style.alignment = alignment;
    m_textScratch.clear();
    LayoutText(text, style, &m_textScratch);
    AddGlyphQuads(m_textScratch, UIAffine{}, color, m_drawList);
}

}  // namespace Engine
