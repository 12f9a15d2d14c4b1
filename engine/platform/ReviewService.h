#pragma once
// The store's in-app review flow: request a flow, then launch it with the request's
// result. Both are asynchronous: the caller polls isDone() once per frame and then
// reads error(). The engine advances the operations at the start of every frame.
#include <cstdint>
#include <memory>

namespace Engine {

enum class ReviewErrorCode {
    NoError,
    ServiceUnavailable,  ///< no store on this device
    RequestFailed,       ///< the store refused or failed to prepare a flow
    LaunchFailed,        ///< the dialog could not be shown
    InvalidRequest,      ///< launched with the result of a request that did not succeed
};

const char* ReviewErrorName(ReviewErrorCode code);

/// What a successful request hands to the launch.
struct ReviewInfo {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
};

/// One asynchronous review operation.
class ReviewOperation {
public:
    virtual ~ReviewOperation() = default;
    bool isDone() const { return m_done; }
    /// NoError until done; after that, how it ended.
    ReviewErrorCode error() const { return m_error; }
    /// Ends the operation (called by the back end).
    void Complete(ReviewErrorCode error) {
        m_done = true;
        m_error = error;
    }

private:
    bool m_done = false;
    ReviewErrorCode m_error = ReviewErrorCode::NoError;
};

/// A review-flow request; its result is valid once done without error.
class ReviewFlowRequest final : public ReviewOperation {
public:
    ReviewInfo result() const { return m_info; }
    void Complete(ReviewErrorCode error, ReviewInfo info) {
        m_info = error == ReviewErrorCode::NoError ? info : ReviewInfo{};
        ReviewOperation::Complete(error);
    }

private:
    ReviewInfo m_info;
};

/// The platform side of the flow (the desktop stand-in, a store's SDK).
class ReviewBackend {
public:
    virtual ~ReviewBackend() = default;
    virtual void Request(std::shared_ptr<ReviewFlowRequest> request) = 0;
    virtual void Launch(std::shared_ptr<ReviewOperation> launch, ReviewInfo info) = 0;
    /// Once per frame, before the frame's callbacks.
    virtual void Tick() {}
};

class ReviewService {
public:
    static std::shared_ptr<const ReviewFlowRequest> RequestReviewFlow();
    /// Shows the store's rating dialog; done when the dialog has closed.
    static std::shared_ptr<const ReviewOperation> LaunchReviewFlow(ReviewInfo info);

    /// Frame step 1 (the engine calls it).
    static void Tick();
    /// Installs the back end; with none installed the desktop one that succeeds is used.
    static void SetBackend(std::unique_ptr<ReviewBackend> backend);
};

}  // namespace Engine
