#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace Engine {

bool RoutineHandle::IsRunning() const {
    RoutineScheduler* s = RoutineScheduler::Active();
    return s && s->IsRunning(*this);
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

bool Routine::Awaiter::await_suspend(Handle waiting) {
    // Stopped inside its own step: suspend so that the scheduler ends it, and never start
    // the nested routine (the awaiter's copy of it dies with the routine's frame).
    if (!waiting.promise().self.IsRunning()) return true;
    if (!routine.Valid()) return false;
    RoutineScheduler* scheduler = RoutineScheduler::Active();
    Component* owner = scheduler ? scheduler->OwnerOf(waiting.promise().self) : nullptr;
    if (!owner) return false;
    started = scheduler->Start(*owner, std::move(routine));
    if (!started.IsRunning()) return false;  // ended within its first step: go straight on
    waiting.promise().wait.kind = RoutineWait::Kind::Routine;
    waiting.promise().wait.routine = started;
    return true;
}

WaitSeconds::WaitSeconds(float seconds) {
    wait.kind = RoutineWait::Kind::GameSeconds;
    wait.until = World::Current().clock().time + static_cast<double>(seconds);
}

WaitRealSeconds::WaitRealSeconds(float seconds) {
    wait.kind = RoutineWait::Kind::RealSeconds;
    wait.until = World::Current().clock().unscaledTime + static_cast<double>(seconds);
}

}  // namespace Engine
