#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

/// One world's object slots. Each world numbers its objects from the first slot on in
/// the order they join it, whatever other worlds of the process do, so what is ordered by
/// id (contact events) plays out the same in a fresh program, in a second world made after
/// one was torn down, and in two worlds side by side. The ids carry the table's place
/// among the process's tables, so a handle never resolves in another world.
class ObjectTable {
public:
    /// Takes the lowest free place among the process's tables.
    ObjectTable();
    /// Gives the place up; ids of this table then resolve nowhere. Every object must be gone.
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    /// A new id for the object: the most recently freed slot, or a new one.
    ObjectId Add(Object& object);
    /// Frees the object's slot (its id and every copy of it stop resolving).
    void Remove(const Object& object);
    /// The live object of the id, or nullptr (the id is of another table, or stale).
    Object* Find(ObjectId id) const {
        if (id.generation == 0 || id.index >= m_slots.size()) return nullptr;
        const Slot& slot = m_slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    /// The table that made the id, or nullptr when the id is null or its world is gone.
    static ObjectTable* Of(ObjectId id);

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> m_slots;  // slot 0 is never handed out, so a zero id is always empty
    std::vector<uint32_t> m_free;
    size_t m_live = 0;
    uint16_t m_place = 0;
    uint16_t m_placeGeneration = 0;
};

}  // namespace Engine
