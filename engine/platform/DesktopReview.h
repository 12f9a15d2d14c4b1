#pragma once
#include <memory>
#include <vector>

#include "engine/platform/ReviewService.h"

namespace Engine {

/// The desktop stand-in for the store's review flow. Operations complete at the next
/// frame's tick: without error (Succeed), with an error (Fail), or never (Timeout, a
/// store that does not answer).
class DesktopReview final : public ReviewBackend {
public:
    enum class Mode { Succeed, Fail, Timeout };

    explicit DesktopReview(Mode mode) : m_mode(mode) {}
    void Request(std::shared_ptr<ReviewFlowRequest> request) override;
    void Launch(std::shared_ptr<ReviewOperation> launch, ReviewInfo info) override;
    void Tick() override;

private:
    struct PendingLaunch {
        std::shared_ptr<ReviewOperation> operation;
        ReviewInfo info;
    };

    Mode m_mode;
    uint64_t m_lastId = 0;
    std::vector<std::shared_ptr<ReviewFlowRequest>> m_requests;
    std::vector<PendingLaunch> m_launches;
};

}  // namespace Engine
