// The managers' shared Create: one object per manager while it lives, a new one once it is gone.
#include <gtest/gtest.h>

#include "game/base_system/RenderManager.h"
#include "game/input/InputManager.h"
#include "support/FrameDriver.h"

using BaseSystem::InputManager;
using BaseSystem::RenderManager;

namespace {
template <class T>
void ExpectOneObjectUntilDestroyed(TestSupport::FrameDriver& driver, const char* name) {
    SCOPED_TRACE(name);
    T* first = T::Create();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), name);
    EXPECT_EQ(T::Create(), first);  // a second Create builds nothing
    EXPECT_EQ(T::instance.Get(), first);

    driver.world.Destroy(&first->gameObject());
    driver.Frame();  // destruction is carried out at the end of the frame
    EXPECT_FALSE(T::instance);
    T* second = T::Create();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(T::instance);
    EXPECT_EQ(second->gameObject().name(), name);
}
}  // namespace

TEST(SingletonCreate, MakesOneObjectPerManagerAndAnotherOnceItIsGone) {
    TestSupport::FrameDriver driver;
    ExpectOneObjectUntilDestroyed<InputManager>(driver, "InputManager");
    ExpectOneObjectUntilDestroyed<RenderManager>(driver, "RenderManager");
}
