#pragma once
#include "engine/core/Component.h"
#include "engine/math/RectF.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace Engine {
class TypeInfo;
}

namespace BaseSystem {

/// Maps between screen pixels and the 1184 x 792 design space fitted into the screen
/// with margins on two sides. The values are computed once, on the first frame.
class RenderManager final : public Engine::Component {
public:
    static inline Engine::Handle<RenderManager> instance;
    static inline Engine::Vec2 mOffset;
    static inline float renderingScale = 1.0f;
    static inline Engine::RectF renderingRect;

    static RenderManager* Create();
    static Engine::Vec2 offset() { return mOffset; }

    static void UpdateParameter();
    static Engine::Vec3 ScreenToAppPosition(const Engine::Vec3& screenPosition);
    static Engine::Vec3 AppToScreenPosition(const Engine::Vec3& appPosi);
    static Engine::Vec2 AppToScreenPosition(const Engine::Vec2& appPosi);
    /// For a position whose y axis points up from the bottom edge.
    static Engine::Vec3 NativeToAppPosition(const Engine::Vec3& nativePosi);
    /// A design-space rectangle in screen space.
    static Engine::RectF MakeScreenRect(float rx, float ry, float rw, float rh);

    void OnCreate() override;
    void OnFirstFrame() override { UpdateParameter(); }
    static void Describe(Engine::TypeInfo& t);
};

}  // namespace BaseSystem
