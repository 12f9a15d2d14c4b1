#pragma once
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"

namespace Engine {

/// A small answer about a component's dynamic type, kept after it was first worked out: a
/// fixed open-addressed table per `Tag` (never allocates; once full, further types are
/// worked out every time). Walks over many components (GetComponent, the UI tree) then cost
/// a probe of the table rather than casts through the class hierarchy.
template <class Tag, class Answer>
struct TypeAnswers {
    /// The answer for `c`'s dynamic type; `compute()` gives it the first time.
    template <class Compute>
    static Answer Of(const Component& c, Compute&& compute) {
        // Through a named reference: g++ 12 folds reinterpret_cast<uintptr_t>(&typeid(*p)) to
        // the static type's type_info, as if *p were not polymorphic.
        const std::type_info& info = typeid(c);
        const auto type = reinterpret_cast<uintptr_t>(&info);
        uint32_t slot = static_cast<uint32_t>((type >> 4) * 0x9E3779B1u) % SLOTS;
        for (uint32_t probe = 0; probe < SLOTS; ++probe, slot = (slot + 1) % SLOTS) {
            Entry& entry = s_entries[slot];
            if (entry.type == type) return entry.answer;
            if (entry.type == 0) {
                entry.answer = compute();
                entry.type = type;
                return entry.answer;
            }
        }
        return compute();
    }

private:
    struct Entry {
        uintptr_t type = 0;  // the type_info's address; 0 for a free slot
        Answer answer{};
    };
    static constexpr uint32_t SLOTS = 256;
    static inline Entry s_entries[SLOTS] = {};
};

}  // namespace Engine
