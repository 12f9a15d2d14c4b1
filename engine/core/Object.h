#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

/// Identity of an engine object: a slot and the generation the slot had when the
/// object was made. A freed slot bumps its generation, so old ids stop resolving.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNull() const { return generation == 0; }
};

/// Base of everything that can be destroyed and referred to by a handle
/// (game objects and components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }
    /// True once destruction is carried out (the object is about to be deleted).
    bool IsDestroyed() const { return m_destroyed; }
    /// True from the request until the end of the frame that carries it out.
    bool IsDestroyRequested() const { return m_destroyRequested; }

    /// Looks an object up by id; nullptr when it no longer exists.
    static Object* Resolve(ObjectId id);

private:
    friend class World;
    ObjectId m_id;
    bool m_destroyRequested = false;
    bool m_destroyed = false;
};

}  // namespace Engine
