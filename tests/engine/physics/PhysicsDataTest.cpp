#include <gtest/gtest.h>

#include "engine/app/EngineTypes.h"
#include "engine/data/JsonData.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace Engine;

namespace {

// Designers set up bodies, colliders and joints in templates through the field registry.
TEST(PhysicsData, TemplateBuildsBodiesCollidersAndJoints) {
    RegisterEngineTypes();
    PhysicsTest::Scene s;
    const char* text = R"({
      "name": "Chara", "layer": 8, "position": [0, 5, 0],
      "components": [
        {"type": "Rigidbody", "m_mass": 2.5, "m_isKinematic": true, "m_useGravity": false,
         "m_drag": 0.5, "m_freezeRotation": true},
        {"type": "CapsuleCollider", "m_center": [0, 1, 0], "m_radius": 0.3, "m_height": 1.8, "m_direction": 1}
      ],
      "children": [
        {"name": "Bone", "position": [0, 1, 0], "components": [
          {"type": "Rigidbody", "m_freezeRotationY": true},
          {"type": "SphereCollider", "m_radius": 0.2, "m_isTrigger": true},
          {"type": "CharacterJoint", "m_connectedBody": ".", "m_anchor": [0, 0.2, 0],
           "m_swing1Limit": 30, "m_swing2Limit": 20, "m_lowTwistLimit": -10, "m_highTwistLimit": 15}
        ]},
        {"name": "Hull", "components": [
          {"type": "BoxCollider", "m_size": [2, 1, 3], "m_center": [0, 0.5, 0]},
          {"type": "MeshCollider", "m_points": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]]}
        ]}
      ]})";
    Data data;
    std::string error;
    ASSERT_TRUE(ParseJson(text, data, error)) << error;
    s.world().BeginConstruction();
    ObjectBuilder builder("test");
    GameObject* root = builder.BuildTemplate(data, nullptr);
    s.world().EndConstruction();
    ASSERT_TRUE(root) << builder.error();

    auto* body = root->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), 2.5f);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    EXPECT_TRUE(body->freezeRotationX() && body->freezeRotationY() && body->freezeRotationZ());
    auto* capsule = root->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->center(), Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
    ASSERT_TRUE(root->transform().Find("Bone"));
    GameObject* bone = &root->transform().Find("Bone")->gameObject();
    EXPECT_TRUE(bone->GetComponent<Rigidbody>()->freezeRotationY());
    EXPECT_FALSE(bone->GetComponent<Rigidbody>()->freezeRotationX());
    EXPECT_TRUE(bone->GetComponent<SphereCollider>()->isTrigger());
    EXPECT_EQ(bone->GetComponent<CharacterJoint>()->connectedBody().Get(), body);
    EXPECT_EQ(bone->GetComponent<CharacterJoint>()->anchor(), Vec3(0, 0.2f, 0));
    GameObject& hull = root->transform().Find("Hull")->gameObject();
    EXPECT_EQ(hull.GetComponent<BoxCollider>()->size(), Vec3(2, 1, 3));
    EXPECT_EQ(hull.GetComponent<MeshCollider>()->points().size(), 4u);
    EXPECT_EQ(hull.GetComponent<BoxCollider>()->attachedRigidbody(), body);

    s.Frames(10);  // kinematic and without gravity: stays where it was placed
    EXPECT_EQ(root->transform().position(), Vec3(0, 5, 0));
}

}  // namespace
