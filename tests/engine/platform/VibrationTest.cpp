#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/DesktopVibration.h"
#include "engine/platform/Vibration.h"

using namespace Engine;

namespace {
class FakeVibrator final : public VibrationBackend {
public:
    FakeVibrator(bool supported, std::vector<int>& calls) : m_supported(supported), m_calls(calls) {}
    bool IsSupported() override { return m_supported; }
    void Vibrate(int milliseconds) override { m_calls.push_back(milliseconds); }
    void VibrateDefault() override { m_calls.push_back(-1); }

private:
    bool m_supported;
    std::vector<int>& m_calls;
};
}  // namespace

TEST(Vibration, ReachesASupportingBackendOnly) {
    for (bool supported : {true, false}) {
        std::vector<int> calls;
        Vibration::SetBackend(std::make_unique<FakeVibrator>(supported, calls));
        EXPECT_EQ(Vibration::IsSupported(), supported);
        Vibration::Vibrate(100);
        Vibration::Vibrate(0);
        Vibration::VibrateDefault();
        EXPECT_EQ(calls, supported ? (std::vector<int>{100, -1}) : std::vector<int>());
    }
    Vibration::SetBackend(nullptr);
    EXPECT_FALSE(Vibration::IsSupported());
    Vibration::Vibrate(20);  // no back end: nothing happens
}

TEST(Vibration, TheDesktopBackendWorksWithOrWithoutARumbleDevice) {
    auto desktop = CreateDesktopVibration();
    bool supported = desktop->IsSupported();
    EXPECT_EQ(desktop->IsSupported(), supported);  // looked for once, answered the same
    desktop->Vibrate(20);
    desktop->VibrateDefault();
}
