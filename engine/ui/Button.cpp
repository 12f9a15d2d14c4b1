#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NamedEnum.h"

namespace Engine {

namespace {
const MethodInfo* FindMethod(const GameObject& go, std::string_view name, Component** owner) {
    for (auto& c : go.components()) {
        if (c->IsDestroyed()) continue;
        const TypeInfo* type = TypeRegistry::Get().FindFor(*c);
        if (const MethodInfo* m = type ? type->FindMethod(name) : nullptr) {
            *owner = c.get();
            return m;
        }
    }
    return nullptr;
}

bool ReadBinding(const Data& d, ButtonClickEvent::Binding& b, ReadContext& ctx) {
    if (!d.IsObject())
        return ctx.Fail(std::string("expected {\"target\": path, \"method\": name}, got ") + d.KindName());
    const Data* target = d.Find("target");
    const Data* method = d.Find("method");
    if (!target || !target->IsString()) return ctx.Fail("a click binding needs a \"target\" object path");
    if (!method || !method->IsString() || method->AsString().empty())
        return ctx.Fail("a click binding needs a \"method\" name");
    GameObject* go = ctx.ResolveObject(target->AsString());
    if (!go) return ctx.Fail("no object at path '" + target->AsString() + "'");
    Component* owner = nullptr;
    if (!FindMethod(*go, method->AsString(), &owner))
        return ctx.Fail("object '" + target->AsString() + "' has no component with a method '" + method->AsString() +
                        "'");
    b.target = go;
    b.method = method->AsString();
    return true;
}
}  // namespace

bool FieldTraits<ButtonClickEvent>::Read(const Data& d, ButtonClickEvent& v, ReadContext& ctx) {
    v.m_bindings.clear();
    if (d.IsNull()) return true;
    if (!d.IsArray()) return ReadBinding(d, v.m_bindings.emplace_back(), ctx);
    v.m_bindings.resize(d.size());
    for (size_t i = 0; i < d.size(); ++i)
        if (!ReadBinding(d[i], v.m_bindings[i], ctx)) {
            ctx.error = "[" + std::to_string(i) + "]: " + ctx.error;
            return false;
        }
    return true;
}

void FieldTraits<ButtonClickEvent>::Copy(const ButtonClickEvent& src, ButtonClickEvent& dst, CopyContext& ctx) {
    dst.m_bindings = src.m_bindings;
    for (auto& b : dst.m_bindings)
        if (Object* mapped = ctx.MapToCopy(b.target.Id())) b.target = static_cast<GameObject*>(mapped);
}

bool FieldTraits<Button::Transition>::Read(const Data& d, Button::Transition& v, ReadContext& ctx) {
    static const EnumName<Button::Transition> names[] = {{"None", Button::Transition::None},
                                                         {"ColorTint", Button::Transition::ColorTint}};
    return ReadNamedEnum(d, v, ctx, names);
}

void ButtonClickEvent::Invoke() const {
    for (const Binding& b : m_bindings) {
        GameObject* go = b.target.Get();
        if (!go) continue;  // the target was destroyed: nothing to call
        Component* owner = nullptr;
        if (const MethodInfo* m = FindMethod(*go, b.method, &owner))
            m->call(*owner);
        else
            Log::Warning("button click: object '" + go->Path() + "' has no component with a method '" + b.method + "'");
    }
}

void Button::Describe(TypeInfo& t) {
    t.Field("m_onClick", &Button::m_onClick)
        .Field("m_interactable", &Button::m_interactable)
        .Field("m_targetGraphic", &Button::m_targetGraphic)
        .Field("m_transition", &Button::m_transition)
        .Field("m_normalColor", &Button::m_normalColor, FieldRange::Between(0.0, 1.0))
        .Field("m_pressedColor", &Button::m_pressedColor, FieldRange::Between(0.0, 1.0))
        .Field("m_disabledColor", &Button::m_disabledColor, FieldRange::Between(0.0, 1.0));
}

void Button::OnCreate() {
    if (!m_targetGraphic) m_targetGraphic = gameObject().GetComponent<Graphic>();
    RefreshTint();
}

void Button::OnEnable() { RefreshTint(); }

void Button::OnDisable() {
    m_pressed = false;
    if (Graphic* g = m_targetGraphic.Get(); g && m_transition == Transition::ColorTint) g->SetTint(Color::White());
}

void Button::SetInteractable(bool on) {
    m_interactable = on;
    if (!on) m_pressed = false;
    RefreshTint();
}

bool Button::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Button::OnPointerDown() {
    if (!IsInteractable()) return;
    m_pressed = true;
    RefreshTint();
}

void Button::OnPointerUp() {
    m_pressed = false;
    RefreshTint();
}

void Button::OnPointerClick() {
    if (IsInteractable()) m_onClick.Invoke();
}

void Button::RefreshTint() {
    Graphic* g = m_targetGraphic.Get();
    if (!g || m_transition != Transition::ColorTint) return;
    g->SetTint(!m_interactable ? m_disabledColor : m_pressed ? m_pressedColor : m_normalColor);
}

}  // namespace Engine
