#pragma once
// Level reports for an analytics back end. The desktop back end appends JSON lines to
// analytics.jsonl in the persistent data directory; a store build plugs in its SDK.
#include <memory>
#include <string_view>

namespace Engine {

/// What an analytics back end receives.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void LevelStart(std::string_view levelName) = 0;
    virtual void LevelEnd(bool success, int score, std::string_view levelName) = 0;
};

class Analytics {
public:
    /// The player started playing a level.
    static void LevelStart(std::string_view levelName);
    /// The level ended: cleared (success) or lost, with its score.
    static void LevelEnd(bool success, int score, std::string_view levelName);

    /// Installs the back end (null: reports go nowhere). The engine installs one at start.
    static void SetBackend(std::unique_ptr<AnalyticsBackend> backend);
    static AnalyticsBackend* backend();
};

}  // namespace Engine
