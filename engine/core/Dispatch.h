#pragma once
// Calls addressed to an object: a call reaches every enabled component of the object
// that implements interface I, in component order, and tells whether any did. Out-values
// are reference parameters the sender initialises; they stay untouched when none answers.
#include "engine/core/GameObject.h"

namespace Engine {

template <class I, class F>
bool Dispatch(GameObject* target, F&& call) {
    if (!target || target->IsDestroyed()) return false;
    bool any = false;
    const auto& list = target->components();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (I* receiver = dynamic_cast<I*>(c)) {
            any = true;
            call(*receiver);
        }
    }
    return any;
}

template <class I, class F>
bool Dispatch(const Handle<GameObject>& target, F&& call) {
    return Dispatch<I>(target.Get(), std::forward<F>(call));
}

}  // namespace Engine
