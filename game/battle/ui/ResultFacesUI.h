#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Image;
class TypeInfo;
}  // namespace Engine

namespace CorpsBattle {

/// One row of the result screen: a face per soldier of one colour, the living ones first
/// in the colour's face, the fallen ones after them in the dead face. The faces are made
/// on the row's first frame, from copies of the row's first face.
class ResultFacesUI final : public Engine::Component {
public:
    void Setup(int32_t colorId, int32_t totalCount, int32_t aliveCount);

    int32_t countOfFaces() const { return m_countOfFaces; }
    int32_t aliveCount() const { return m_aliveCount; }
    int32_t colorId() const { return m_colorId; }
    const std::vector<Engine::Handle<Engine::Image>>& facesList() const { return m_facesList; }

    void OnFirstFrame() override;
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Handle<Engine::Image> m_face;
    /// The living face of each colour id.
    std::vector<Engine::SpriteRef> m_colorFaceSprites;
    Engine::SpriteRef m_deadSprite;
    std::vector<Engine::Handle<Engine::Image>> m_facesList;
    int32_t m_countOfFaces = 1;
    int32_t m_aliveCount = 1;
    int32_t m_colorId = 0;
};

}  // namespace CorpsBattle
