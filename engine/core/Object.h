#pragma once
#include <cstdint>

namespace Engine {

/// Identity of an engine object: its world, a slot of that world's object table and the
/// generation the slot had when the object was made. A freed slot bumps its generation
/// and a torn-down world's place bumps its own, so old ids stop resolving; an id never
/// resolves in another world than the one that made its object.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    uint16_t world = 0;            // the world's place in the process's table of worlds
    uint16_t worldGeneration = 0;  // that place's generation when the world was made
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNull() const { return generation == 0; }
    /// Index and generation as one number (ids of one world, for maps and ordering: it
    /// orders by index, then generation).
    constexpr uint64_t Key() const { return (static_cast<uint64_t>(index) << 32) | generation; }
};

/// Base of everything that can be destroyed and referred to by a handle
/// (game objects and components). The world gives the id when the object joins it (a
/// game object when it is made, a component when it is attached); until then it is null.
class Object {
public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }
    /// True once destruction is carried out (the object is about to be deleted).
    bool IsDestroyed() const { return m_destroyed; }
    /// True from the request until the end of the frame that carries it out.
    bool IsDestroyRequested() const { return m_destroyRequested; }

    /// Looks an object up by id in the world that made it; nullptr when it no longer exists.
    static Object* Resolve(ObjectId id);

private:
    friend class World;
    ObjectId m_id;
    bool m_destroyRequested = false;
    bool m_destroyed = false;
};

}  // namespace Engine
