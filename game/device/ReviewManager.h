#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Engine {
class TypeInfo;
}

namespace ProjectName {

/// Asks the store's in-app review service for its rating dialog: requests a review flow
/// (for at most WAIT_TIME seconds of game time), launches it, and reports the end.
class ReviewManager final : public Engine::Component {
public:
    static constexpr float WAIT_TIME = 2.0f;

    bool IsEnd() const { return m_isEnd; }
    bool HasError() const { return m_hasError; }

    void OnFirstFrame() override;
    static void Describe(Engine::TypeInfo& t);

private:
    Engine::Routine CoGooglePlayReview();

    bool m_isEnd = false;
    bool m_hasError = false;
};

}  // namespace ProjectName
