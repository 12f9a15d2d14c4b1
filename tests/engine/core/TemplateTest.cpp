#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/SceneFiles.h"
#include "engine/data/Template.h"
#include "support/CoreProbe.h"
#include "support/ScopedAssetsRoot.h"
#include "support/VecNear.h"

using namespace Engine;

namespace {

class SquadMark : public Component {
public:
    int m_id = 0;
    static void Describe(TypeInfo& t) { t.Field("m_id", &SquadMark::m_id); }
};

/// The root component of templates/Squad: fields of several kinds and references into
/// its own tree. Notes what it sees in OnCreate.
class SquadLeader : public Component {
public:
    int m_count = 0;
    float m_speed = 0.0f;
    std::string m_label;
    Color m_tint;
    Vec3 m_offset;
    Handle<GameObject> m_first;
    Handle<SquadMark> m_deepMark;
    std::vector<Handle<GameObject>> m_members;

    Vec3 positionAtCreate;
    Quat rotationAtCreate;
    bool fieldsReadAtCreate = false;

    static void Describe(TypeInfo& t) {
        t.Field("m_count", &SquadLeader::m_count)
            .Field("m_speed", &SquadLeader::m_speed)
            .Field("m_label", &SquadLeader::m_label)
            .Field("m_tint", &SquadLeader::m_tint)
            .Field("m_offset", &SquadLeader::m_offset)
            .Field("m_first", &SquadLeader::m_first)
            .Field("m_deepMark", &SquadLeader::m_deepMark)
            .Field("m_members", &SquadLeader::m_members);
    }
    void OnCreate() override {
        positionAtCreate = transform().position();
        rotationAtCreate = transform().rotation();
        fieldsReadAtCreate = m_count == 3 && m_first && m_deepMark && m_deepMark->m_id == 7;
    }
};

class TemplateInstantiate : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Get().Register<SquadMark>("SquadMark");
        TypeRegistry::Get().Register<SquadLeader>("SquadLeader");
        InstallSceneFiles(world);
    }
    TestSupport::ScopedAssetsRoot assets{CORPS_TEST_DATA_DIR};
    World world;
};

constexpr float EPS = 1e-5f;

TEST_F(TemplateInstantiate, InstantiateReadsFieldsAndResolvesReferencesToTheNewObjects) {
    std::string error;
    TemplateRef squad = Resources::Load<Template>("templates/Squad", &error);
    ASSERT_TRUE(squad) << error;

    const Vec3 at{5, 0, 2};
    const Quat facing = Quat::Euler({0, 90, 0});
    GameObject* first = Instantiate(squad, at, facing);
    GameObject* second = Instantiate(squad, Vec3{-3, 0, 0}, Quat::Identity());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    for (GameObject* root : {first, second}) {
        auto* leader = root->GetComponent<SquadLeader>();
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(root->name(), "Squad");
        EXPECT_EQ(root->layer(), 8);
        EXPECT_EQ(leader->m_count, 3);
        EXPECT_FLOAT_EQ(leader->m_speed, 2.5f);
        EXPECT_EQ(leader->m_label, "alpha");
        EXPECT_EQ(leader->m_tint, Color::FromBytes(255, 128, 0));
        EXPECT_EQ(leader->m_offset, (Vec3{1, 2, 3}));
        EXPECT_TRUE(leader->fieldsReadAtCreate) << "every field is set before OnCreate";

        GameObject* member = &root->transform().Find("Member")->gameObject();
        GameObject* deep = &root->transform().Find("Member/Deep")->gameObject();
        EXPECT_EQ(leader->m_first.Get(), member) << "references point into the same instance";
        EXPECT_EQ(leader->m_deepMark.Get(), deep->GetComponent<SquadMark>());
        ASSERT_EQ(leader->m_members.size(), 3u);
        EXPECT_EQ(leader->m_members[0].Get(), member);
        EXPECT_EQ(leader->m_members[1].Get(), deep);
        EXPECT_EQ(leader->m_members[2].Get(), root) << "\".\" is the template's root";
    }
    auto* leader = first->GetComponent<SquadLeader>();
    EXPECT_VEC_NEAR(leader->positionAtCreate, at, EPS);
    EXPECT_LT(Quat::Angle(leader->rotationAtCreate, facing), 0.01f);
    EXPECT_VEC_NEAR(first->transform().Find("Member")->position(), first->transform().TransformPoint({1, 0, 0}), EPS);
    EXPECT_EQ(world.scenes().activeScene()->rootObjects().size(), 2u);
}

/// Holds references of every kind the copy must remap or keep.
class Linker : public Component {
public:
    Handle<GameObject> m_self;
    Handle<GameObject> m_cell;
    Handle<SquadMark> m_cellMark;
    Handle<Transform> m_cellTransform;
    Handle<GameObject> m_outside;
    Handle<SquadMark> m_outsideMark;
    std::vector<Handle<GameObject>> m_list;
    int m_value = 0;
    bool cellIsMineAtCreate = false;

    static void Describe(TypeInfo& t) {
        t.Field("m_self", &Linker::m_self)
            .Field("m_cell", &Linker::m_cell)
            .Field("m_cellMark", &Linker::m_cellMark)
            .Field("m_cellTransform", &Linker::m_cellTransform)
            .Field("m_outside", &Linker::m_outside)
            .Field("m_outsideMark", &Linker::m_outsideMark)
            .Field("m_list", &Linker::m_list)
            .Field("m_value", &Linker::m_value);
    }
    void OnCreate() override { cellIsMineAtCreate = m_cell && m_cell->transform().parent() == &transform(); }
};

TEST(LiveCopy, InnerReferencesPointAtTheCopiesAndOuterOnesStay) {
    TypeRegistry::Get().Register<SquadMark>("SquadMark");
    TypeRegistry::Get().Register<Linker>("Linker");
    World world;
    GameObject* outside = world.CreateObject("Outside");
    SquadMark* outsideMark = outside->AddComponent<SquadMark>();
    GameObject* row = world.CreateObject("Row");
    row->transform().SetPosition({1, 2, 3});
    GameObject* cell = world.CreateObject("Cell", &row->transform());
    cell->transform().SetLocalPosition({0, 1, 0});
    cell->AddComponent<SquadMark>()->m_id = 4;
    Linker* original = row->AddComponent<Linker>();
    original->m_self = row;
    original->m_cell = cell;
    original->m_cellMark = cell->GetComponent<SquadMark>();
    original->m_cellTransform = &cell->transform();
    original->m_outside = outside;
    original->m_outsideMark = outsideMark;
    original->m_list = {cell, outside, row, nullptr};
    original->m_value = 42;

    GameObject* copy = world.Instantiate(*row);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, row);
    GameObject* copiedCell = &copy->transform().Find("Cell")->gameObject();
    ASSERT_NE(copiedCell, cell);
    auto* linker = copy->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);

    EXPECT_EQ(linker->m_self.Get(), copy);
    EXPECT_EQ(linker->m_cell.Get(), copiedCell);
    EXPECT_EQ(linker->m_cellMark.Get(), copiedCell->GetComponent<SquadMark>());
    EXPECT_EQ(linker->m_cellMark->m_id, 4);
    EXPECT_EQ(linker->m_cellTransform.Get(), &copiedCell->transform());
    EXPECT_EQ(linker->m_outside.Get(), outside);
    EXPECT_EQ(linker->m_outsideMark.Get(), outsideMark);
    ASSERT_EQ(linker->m_list.size(), 4u);
    EXPECT_EQ(linker->m_list[0].Get(), copiedCell);
    EXPECT_EQ(linker->m_list[1].Get(), outside);
    EXPECT_EQ(linker->m_list[2].Get(), copy);
    EXPECT_EQ(linker->m_list[3], nullptr);
    EXPECT_EQ(linker->m_value, 42);
    EXPECT_TRUE(linker->cellIsMineAtCreate) << "fields are copied before the copy's OnCreate";
    EXPECT_VEC_NEAR(copy->transform().position(), {1, 2, 3}, EPS);
    EXPECT_VEC_NEAR(copiedCell->transform().position(), {1, 3, 3}, EPS);

    EXPECT_EQ(original->m_cell.Get(), cell) << "the original is untouched";
    EXPECT_EQ(original->m_list[2].Get(), row);
}

}  // namespace
