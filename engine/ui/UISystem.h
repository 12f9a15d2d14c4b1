#pragma once
// The UI of a frame (step 7): presses and clicks go to buttons, every enabled root
// canvas is laid out for the screen and drawn into one list of quads, and the
// immediate-mode pass (Gui) appends its controls above them. Headless runs do all of
// it; only the renderer's drawing of the list is skipped.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/RectF.h"
#include "engine/math/Vec2.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Button;
class Canvas;
class InputSystem;

class UISystem {
public:
    /// A finger or the mouse (id -1) as the UI sees it this frame.
    struct Pointer {
        int id = 0;
        bool inUse = false;
        bool held = false;      // down now
        bool released = false;  // came up (or was cancelled) this frame
        bool canceled = false;
        Vec2 downPosition;  // pixels, bottom-left origin
        Vec2 position;
        Handle<Button> pressed;
    };
    static constexpr int kMaxPointers = 11;

    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    /// The UI system made last and still alive (the engine's, or a test's); nullptr if none.
    static UISystem* Current();

    /// Where touches and the mouse are read; nothing is pressed without one.
    void SetInput(const InputSystem* input) { m_input = input; }
    /// Frame step 7, before the immediate-mode pass: handles this frame's pointer events,
    /// lays out every enabled root canvas and refills the draw list.
    void Layout(Vec2 screenSize);
    /// This frame's quads in painter's order: canvases, then immediate-mode controls.
    const UIDrawList& drawList() const { return m_drawList; }
    Vec2 screenSize() const { return m_screenSize; }
    const std::array<Pointer, kMaxPointers>& pointers() const { return m_pointers; }

    // Drawing for the immediate-mode pass, in screen pixels with a bottom-left origin.
    void AddRect(const RectF& rect, const Color& color);
    void AddText(const RectF& rect, std::string_view text, int fontSize, const Color& color, TextAnchor alignment);

private:
    void ProcessPointers();
    void Press(int id, Vec2 position);
    void Release(int id, Vec2 position, bool canceled);
    Pointer* FindPointer(int id);
    Pointer* FreePointer();
    Button* ButtonUnder(Vec2 position);
    void DrawCanvas(Canvas& canvas);

    const InputSystem* m_input = nullptr;
    UIDrawList m_drawList;
    Vec2 m_screenSize;
    std::array<Pointer, kMaxPointers> m_pointers{};
    std::vector<Canvas*> m_canvases;
    std::vector<UIRaycastResult> m_hits;
    std::vector<LaidGlyph> m_textScratch;
    UISystem* m_previous = nullptr;
};

}  // namespace Engine
