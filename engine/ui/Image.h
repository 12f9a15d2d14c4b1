#pragma once
// A rectangle filled with a sprite (tinted by the colour) or with the flat colour alone;
// a filled image shows only a fraction of itself, cut along one axis (life bars).
#include "engine/core/FieldTraits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    /// Where a fill starts: the left (or bottom) edge, or the right (or top) edge.
    enum class FillOrigin { Start, End };

    const SpriteRef& sprite() const { return m_sprite; }
    void SetSprite(SpriteRef sprite) { m_sprite = std::move(sprite); }
    Type type() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    /// Shown fraction of a filled image, 0..1 (values outside are clamped when drawn).
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = amount; }
    /// Fits the sprite inside the rectangle with its own aspect ratio, centred.
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    void Populate(const UIPlacement& placement, const Color& multiplier, UIDrawList& out) override;
    /// The sprite's size in pixels.
    bool PreferredSize(Vec2& size) const override;

    static void Describe(TypeInfo& t);

private:
    SpriteRef m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Start;
    float m_fillAmount = 1.0f;
    bool m_preserveAspect = false;
};

template <>
struct FieldTraits<Image::Type> : PlainCopy<Image::Type> {
    static bool Read(const Data& d, Image::Type& v, ReadContext& ctx);
};
template <>
struct FieldTraits<Image::FillMethod> : PlainCopy<Image::FillMethod> {
    static bool Read(const Data& d, Image::FillMethod& v, ReadContext& ctx);
};
template <>
struct FieldTraits<Image::FillOrigin> : PlainCopy<Image::FillOrigin> {
    static bool Read(const Data& d, Image::FillOrigin& v, ReadContext& ctx);
};

}  // namespace Engine
