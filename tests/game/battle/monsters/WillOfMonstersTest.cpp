// A group's shared anger: how long one report lasts, members reporting in turn, the game
// master's one will per group id, and monsters of different groups or of none.
#include <gtest/gtest.h>

#include "game/battle/monsters/WillOfMonsters.h"
#include "tests/game/battle/monsters/MonsterTestScene.h"

using namespace CorpsBattle;
using namespace MonsterTest;
using State = MonsterBoximon::State;

namespace {

class WillOfMonstersTest : public ::testing::Test, public MonsterScene {
protected:
    int AngryFrames(WillOfMonsters* will, int maxFrames) {
        int n = 0;
        while (will->IsAngry() && n < maxFrames) {
            s.Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(WillOfMonstersTest, OneReportKeepsTheGroupAngryForOneAndAHalfSeconds) {
    WillOfMonsters* will = master->GetMonstersWill(0);
    Engine::GameObject* a = s.Object("A", {});
    s.Frames(1);
    EXPECT_FALSE(will->IsAngry());
    will->Angry(a);
    EXPECT_TRUE(will->IsAngry());  // at once, before the will's own update
    int frames = AngryFrames(will, 200);
    EXPECT_GE(frames, 89);
    EXPECT_LE(frames, 92);
}

TEST_F(WillOfMonstersTest, MembersReportingInTurnKeepItAngryWithoutABreakAndADeadMemberRunsOut) {
    WillOfMonsters* will = master->GetMonstersWill(3);
    Engine::GameObject* a = s.Object("A", {});
    Engine::GameObject* b = s.Object("B", {});
    for (int i = 0; i < 10; ++i) {
        will->Angry(i % 2 ? a : b);
        s.Frames(60);
        EXPECT_TRUE(will->IsAngry()) << i;
    }
    s.world().Destroy(a);
    s.Frames(1);
    int frames = AngryFrames(will, 200);
    EXPECT_LE(frames, 92 - 60);  // b reported last, 60 frames ago
    EXPECT_FALSE(will->IsAngry());
}

TEST_F(WillOfMonstersTest, TheGameMasterKeepsOneWillPerGroupId) {
    WillOfMonsters* zero = master->GetMonstersWill(0);
    WillOfMonsters* one = master->GetMonstersWill(1);
    EXPECT_EQ(master->GetMonstersWill(0), zero);
    EXPECT_NE(zero, one);
    EXPECT_EQ(zero->groupId(), 0);
    EXPECT_EQ(one->groupId(), 1);
    EXPECT_EQ(&zero->gameObject(), &master->gameObject());
}

TEST_F(WillOfMonstersTest, OneSightRousesTheWholeGroupOnlyAndItCalmsTogether) {
    MonsterParts seer = Monster("Seer", {0.0f, 0.0f, 0.0f}, 0);
    MonsterParts mate = Monster("Mate", {20.0f, 0.0f, 0.0f}, 0);
    MonsterParts other = Monster("Other", {-20.0f, 0.0f, 0.0f}, 1);
    MonsterParts loner = Monster("Loner", {0.0f, 0.0f, -20.0f});
    BlowRecorder* victim = Chara("Victim", {0.0f, 0.0f, 40.0f});
    s.Frames(2);
    ASSERT_NE(seer.monster->monstersWill(), nullptr);
    EXPECT_EQ(seer.monster->monstersWill(), mate.monster->monstersWill());
    EXPECT_NE(seer.monster->monstersWill(), other.monster->monstersWill());
    EXPECT_EQ(loner.monster->monstersWill(), nullptr);
    Move(victim, {0.0f, 0.0f, 5.0f});
    s.Frames(3);
    EXPECT_EQ(seer.monster->m_state, State::Angry);
    EXPECT_EQ(mate.monster->m_state, State::Angry);  // sees nothing itself
    EXPECT_EQ(other.monster->m_state, State::Idle);
    EXPECT_EQ(loner.monster->m_state, State::Idle);
    Move(victim, {0.0f, 0.0f, 60.0f});
    WillOfMonsters* will = seer.monster->monstersWill();
    int frames = AngryFrames(will, 300);
    EXPECT_GE(frames, 89);
    EXPECT_LE(frames, 93);
}

}  // namespace
