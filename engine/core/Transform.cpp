#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StateHash.h"
#include "engine/core/World.h"

namespace Engine {

void Transform::MarkDirty() {
    // Dirty and unread, this transform's count already tells of a change and so does the
    // count of everything below (NoteCountRead keeps that true).
    if (m_worldDirty && m_countUnread) return;
    m_worldDirty = true;
    m_countUnread = true;
    ++m_changeCount;
    for (Transform* c : m_children) c->MarkDirty();
}

void Transform::NoteCountRead() const {
    // A parent that is dirty with an unread count would stop the next marking above the
    // count just read, so it counts as read too; above a parent that is not, none is.
    m_countUnread = false;
    for (const Transform* t = m_parent; t && t->m_worldDirty && t->m_countUnread; t = t->m_parent)
        t->m_countUnread = false;
}

void Transform::SetLocalPose(const Quat* rotation, const Vec3* position) {
    if (rotation) m_localRotation = rotation->Normalized();
    if (position) m_localPosition = *position;
    MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!m_worldDirty) return;
    if (m_parent) {
        m_parent->UpdateWorld();
        m_worldRotation = (m_parent->m_worldRotation * m_localRotation).Normalized();
        m_worldScale = Vec3::Scale(m_parent->m_worldScale, m_localScale);
        m_worldPosition = m_parent->m_worldPosition +
                          m_parent->m_worldRotation * Vec3::Scale(m_parent->m_worldScale, m_localPosition);
    } else {
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
        m_worldPosition = m_localPosition;
    }
    m_worldDirty = false;
}

void Transform::HashState(StateHash& hash) const {
    hash.Add(m_localPosition);
    hash.Add(m_localRotation);
    hash.Add(m_localScale);
}

void Transform::SetLocalPosition(const Vec3& p) {
    m_localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    m_localRotation = q.Normalized();
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    m_localScale = s;
    MarkDirty();
}

Vec3 Transform::position() const {
    UpdateWorld();
    return m_worldPosition;
}
Quat Transform::rotation() const {
    UpdateWorld();
    return m_worldRotation;
}
Vec3 Transform::lossyScale() const {
    UpdateWorld();
    return m_worldScale;
}

void Transform::SetPosition(const Vec3& p) { SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p); }
void Transform::SetRotation(const Quat& q) { SetLocalRotation(m_parent ? m_parent->rotation().Inverse() * q : q); }
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (m_parent) {
        m_localPosition = m_parent->InverseTransformPoint(p);
        m_localRotation = (m_parent->rotation().Inverse() * q).Normalized();
    } else {
        m_localPosition = p;
        m_localRotation = q.Normalized();
    }
    MarkDirty();
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    Vec3 d = worldPoint - position();
    if (d.SqrLength() > 0.0f) SetRotation(Quat::LookRotation(d, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    UpdateWorld();
    return m_worldPosition + m_worldRotation * Vec3::Scale(m_worldScale, local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    UpdateWorld();
    Vec3 p = m_worldRotation.Inverse() * (world - m_worldPosition);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(p.x, m_worldScale.x), safeDiv(p.y, m_worldScale.y), safeDiv(p.z, m_worldScale.z)};
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (Transform* c : at->m_children)
            if (c->gameObject().name() == part && !c->gameObject().IsDestroyed()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

void Transform::DetachFromParent() {
    gameObject().world().NoteHierarchyChange();
    if (m_parent) {
        auto& list = m_parent->m_children;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_parent = nullptr;
    } else if (Scene* s = gameObject().scene()) {
        auto& roots = s->m_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), &gameObject()), roots.end());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    gameObject().world().NoteLayoutChange();
    Vec3 p = position();
    Quat q = rotation();
    Vec3 s = lossyScale();
    DetachFromParent();
    Scene* scene = gameObject().scene();
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(this);
        scene = parent->gameObject().scene();
    } else if (scene) {
        scene->m_roots.push_back(&gameObject());
    }
    SetScene(scene);
    if (worldPositionStays) {
        Vec3 ps = m_parent ? m_parent->lossyScale() : Vec3::One();
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        m_localScale = {safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)};
        SetPositionAndRotation(p, q);
    } else {
        MarkDirty();
    }
    gameObject().RefreshActiveInHierarchy(m_parent ? m_parent->gameObject().activeInHierarchy() : true);
}

void Transform::SetScene(Scene* scene) {
    gameObject().m_scene = scene;
    for (Transform* c : m_children) c->SetScene(scene);
}

}  // namespace Engine
