#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Scene;

/// Position, rotation and scale of a game object in its parent's space, and the
/// hierarchy. Every game object has exactly one, as its first component.
class Transform final : public Component {
public:
    /// The local position, rotation and scale.
    void HashState(StateHash& hash) const override;
    Transform* parent() const { return m_parent; }
    /// Re-parents, keeping the world pose when worldPositionStays is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return m_children; }
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    /// A direct child by name, or a path of child names separated by '/'. nullptr if absent.
    Transform* Find(std::string_view path) const;

    Vec3 localPosition() const { return m_localPosition; }
    Quat localRotation() const { return m_localRotation; }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    /// World scale as the product of the local scales (rotation shear ignored).
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    void SetForward(const Vec3& f) { SetRotation(Quat::LookRotation(f)); }
    void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3::Up());
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vec3& eulerDeg) { SetLocalRotation(m_localRotation * Quat::Euler(eulerDeg)); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return rotation().Inverse() * world; }

    /// Sets the local rotation and position, each only when given, marking the subtree once
    /// (an animator's bones).
    void SetLocalPose(const Quat* rotation, const Vec3* position);

    /// Changes whenever this transform's world pose may have changed (its own or a parent's
    /// change) since the count was last read, so systems that mirror it (physics, rendering)
    /// can tell whether code moved it by comparing it with the count they kept. Only a
    /// comparison means anything: changes that nobody read in between may count once.
    uint32_t changeCount() const {
        if (m_countUnread) NoteCountRead();
        return m_changeCount;
    }

private:
    friend class GameObject;
    friend class World;
    void MarkDirty();
    void NoteCountRead() const;
    void UpdateWorld() const;
    void DetachFromParent();
    void SetScene(Scene* scene);

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale = Vec3::One();
    mutable Vec3 m_worldPosition;
    mutable Quat m_worldRotation;
    mutable Vec3 m_worldScale = Vec3::One();
    mutable bool m_worldDirty = true;
    // The count moved since anyone last read it (nobody has read a new transform's). A
    // transform that is dirty with its count unread has its whole subtree so, which lets
    // marking stop there.
    mutable bool m_countUnread = true;
    uint32_t m_changeCount = 0;
};

}  // namespace Engine
