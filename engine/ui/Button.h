#pragma once
// A button: pressed by a touch or a left click that goes down and comes up on its
// graphics (found by the graphic ray cast), it calls the methods bound to it in data by
// object path and method name. Its target graphic is
// tinted to show whether it is held or not interactable.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

namespace Engine {

class Graphic;
class TypeInfo;

/// What a button calls when clicked. In data:
///   "m_onClick": {"target": "UI/GameMaster", "method": "OnButtonRotation"}   or a list of them.
/// The method is one the target's component registered with TypeInfo::Method.
class ButtonClickEvent {
public:
    struct Binding {
        Handle<GameObject> target;
        std::string method;
    };

    /// Calls every binding whose target still exists.
    void Invoke() const;

private:
    friend struct FieldTraits<ButtonClickEvent>;
    std::vector<Binding> m_bindings;
};

/// Bindings are read with their targets checked: the object must exist and have a
/// component with the named method. A copy of a tree binds to the copies inside it;
/// listeners added by code are not copied.
template <>
struct FieldTraits<ButtonClickEvent> {
    static bool Read(const Data& d, ButtonClickEvent& v, ReadContext& ctx);
    static void Copy(const ButtonClickEvent& src, ButtonClickEvent& dst, CopyContext& ctx);
};

class Button final : public Component {
public:
    enum class Transition { None, ColorTint };

    ButtonClickEvent& onClick() { return m_onClick; }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    /// Interactable, active and enabled, and allowed by the canvas groups above it.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed; }

    // Pointer events, sent by the UI system.
    void OnPointerDown();
    void OnPointerUp();
    /// Invokes onClick when the button is interactable.
    void OnPointerClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeInfo& t);

private:
    void RefreshTint();

    ButtonClickEvent m_onClick;
    bool m_interactable = true;
    Handle<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    Color m_normalColor = Color::White();
    Color m_pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color m_disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    bool m_pressed = false;
};

template <>
struct FieldTraits<Button::Transition> : PlainCopy<Button::Transition> {
    static bool Read(const Data& d, Button::Transition& v, ReadContext& ctx);
};

}  // namespace Engine
