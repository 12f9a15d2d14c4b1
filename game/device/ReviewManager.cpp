#include "game/device/ReviewManager.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/ReviewService.h"

namespace ProjectName {

void ReviewManager::Describe(Engine::TypeInfo&) {}

void ReviewManager::OnFirstFrame() {
    m_isEnd = false;
    m_hasError = false;
    StartRoutine(CoGooglePlayReview());
}

Engine::Routine ReviewManager::CoGooglePlayReview() {
    auto request = Engine::ReviewService::RequestReviewFlow();
    float t0 = Engine::Time::time();
    while (!request->isDone() && Engine::Time::time() - t0 < WAIT_TIME) co_await Engine::WaitFrame();
    if (!request->isDone() || request->error() != Engine::ReviewErrorCode::NoError) {
        m_isEnd = true;
        m_hasError = true;
        co_return;
    }
    auto launch = Engine::ReviewService::LaunchReviewFlow(request->result());
    while (!launch->isDone()) co_await Engine::WaitFrame();
    m_isEnd = true;
    if (launch->error() != Engine::ReviewErrorCode::NoError) m_hasError = true;
}

}  // namespace ProjectName
