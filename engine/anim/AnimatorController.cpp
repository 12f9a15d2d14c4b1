#include "engine/anim/AnimatorController.h"

#include <cmath>

#include "engine/anim/AnimDataReader.h"
#include "engine/core/Resources.h"

namespace Engine {

int AnimatorNameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

namespace {
using Type = AnimatorParameter::Type;
using Mode = AnimatorCondition::Mode;

bool ReadParameter(AnimDataReader& r, const Data& obj, AnimatorParameter& p) {
    if (!r.CheckMembers(obj, {"name", "type", "default"})) return false;
    if (!r.RequiredString(obj, "name", p.name)) return false;
    std::string type;
    if (!r.RequiredString(obj, "type", type)) return false;
    if (type == "bool")
        p.type = Type::Bool;
    else if (type == "trigger")
        p.type = Type::Trigger;
    else if (type == "float")
        p.type = Type::Float;
    else if (type == "int")
        p.type = Type::Int;
    else
        return r.Fail("type", "'" + type + "' is not bool, trigger, float or int");
    p.hash = AnimatorNameHash(p.name);
    const Data* def = obj.Find("default");
    if (!def) return true;
    if (p.type == Type::Trigger) return r.Fail("default", "a trigger has no default");
    if (p.type == Type::Bool) return r.OptionalBool(obj, "default", p.defaultBool);
    if (!r.OptionalNumber(obj, "default", p.defaultFloat)) return false;
    if (p.type == Type::Int) {
        if (p.defaultFloat != std::floor(p.defaultFloat)) return r.Fail("default", "expected a whole number");
        p.defaultInt = static_cast<int>(p.defaultFloat);
        p.defaultFloat = 0.0f;
    }
    return true;
}

bool ReadState(AnimDataReader& r, const Data& obj, AnimatorState& s) {
    if (!r.CheckMembers(obj, {"name", "clip", "speed", "loop"})) return false;
    if (!r.RequiredString(obj, "name", s.name)) return false;
    s.hash = AnimatorNameHash(s.name);
    std::string clipPath;
    if (!r.OptionalString(obj, "clip", clipPath)) return false;
    if (!clipPath.empty()) {
        std::string error;
        s.clip = Resources::Load<AnimationClip>(clipPath, &error);
        if (!s.clip) return r.Fail("clip", error);
    }
    if (!r.OptionalNumber(obj, "speed", s.speed)) return false;
    if (s.speed < 0.0f) return r.Fail("speed", "must not be negative");
    s.loop = s.clip && s.clip->loop;
    return r.OptionalBool(obj, "loop", s.loop);
}

bool ReadCondition(AnimDataReader& r, const Data& obj, const AnimatorController& c, AnimatorCondition& cond) {
    if (!r.CheckMembers(obj, {"parameter", "mode", "value"})) return false;
    std::string name, mode;
    if (!r.RequiredString(obj, "parameter", name)) return false;
    cond.parameter = c.FindParameter(AnimatorNameHash(name));
    if (cond.parameter < 0) return r.Fail("parameter", "no parameter named '" + name + "'");
    if (!r.RequiredString(obj, "mode", mode)) return false;
    Type type = c.parameters[static_cast<size_t>(cond.parameter)].type;
    bool ok = false;
    if (type == Type::Bool) {
        ok = mode == "true" || mode == "false";
        cond.mode = mode == "false" ? Mode::IfNot : Mode::If;
    } else if (type == Type::Trigger) {
        ok = mode == "trigger";
        cond.mode = Mode::If;
    } else {
        ok = mode == "greater" || mode == "less" || (type == Type::Int && (mode == "equals" || mode == "notEqual"));
        cond.mode = mode == "greater"  ? Mode::Greater
                    : mode == "less"   ? Mode::Less
                    : mode == "equals" ? Mode::Equals
                                       : Mode::NotEqual;
        if (ok && !obj.Has("value")) return r.Fail("value", "missing (the number compared with)");
        if (!r.OptionalNumber(obj, "value", cond.threshold)) return false;
    }
    if (!ok) {
        static const char* const kModes[] = {"\"greater\" or \"less\"",
                                             "\"greater\", \"less\", \"equals\" or \"notEqual\"",
                                             "\"true\" or \"false\"", "\"trigger\""};
        return r.Fail("mode", "'" + mode + "' does not fit parameter '" + name + "' (use " +
                                  kModes[static_cast<int>(type)] + ")");
    }
    return true;
}

bool ReadStateRef(AnimDataReader& r, const Data& obj, const char* key, const AnimatorController& c, int& out) {
    std::string name;
    if (!r.RequiredString(obj, key, name)) return false;
    if (name == "*" && std::string_view(key) == "from") {
        out = AnimatorTransition::ANY_STATE;
        return true;
    }
    out = c.FindState(AnimatorNameHash(name));
    if (out < 0) return r.Fail(key, "no state named '" + name + "'");
    return true;
}

bool ReadTransition(AnimDataReader& r, const Data& obj, const AnimatorController& c, AnimatorTransition& t) {
    if (!r.CheckMembers(
            obj, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"}))
        return false;
    if (!ReadStateRef(r, obj, "from", c, t.from) || !ReadStateRef(r, obj, "to", c, t.to)) return false;
    if (!r.OptionalBool(obj, "hasExitTime", t.hasExitTime) || !r.OptionalNumber(obj, "exitTime", t.exitTime) ||
        !r.OptionalNumber(obj, "duration", t.duration) || !r.OptionalNumber(obj, "offset", t.offset) ||
        !r.OptionalBool(obj, "canTransitionToSelf", t.canTransitionToSelf))
        return false;
    if (t.exitTime < 0.0f) return r.Fail("exitTime", "must not be negative");
    if (t.duration < 0.0f) return r.Fail("duration", "must not be negative");
    if (t.offset < 0.0f || t.offset > 1.0f) return r.Fail("offset", "must lie in [0, 1]");
    if (const Data* list = obj.Find("conditions")) {
        if (!list->IsArray()) return r.Fail("conditions", "expected an array");
        t.conditions.resize(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            AnimDataReader::Scope scope(r, "conditions[" + std::to_string(i) + "]");
            if (!(*list)[i].IsObject()) return r.Fail("", "expected an object");
            if (!ReadCondition(r, (*list)[i], c, t.conditions[i])) return false;
        }
    }
    if (t.conditions.empty() && !t.hasExitTime) return r.Fail("", "a transition needs conditions or an exit time");
    return true;
}

template <class T, class F>
bool ReadList(AnimDataReader& r, const Data& data, const char* key, std::vector<T>& out, F&& read) {
    const Data* list = data.Find(key);
    if (!list) return true;
    if (!list->IsArray()) return r.Fail(key, "expected an array");
    out.resize(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        AnimDataReader::Scope scope(r, std::string(key) + "[" + std::to_string(i) + "]");
        if (!(*list)[i].IsObject()) return r.Fail("", "expected an object");
        if (!read((*list)[i], out[i])) return false;
    }
    return true;
}

constexpr const char* CONTROLLER_KIND = "animator controller";

bool ReadController(AnimDataReader& r, const Data& data, AnimatorController& c) {
    if (!data.IsObject()) return r.Fail("", "a controller must be a JSON object");
    if (!r.CheckMembers(data, {"parameters", "states", "defaultState", "transitions"})) return false;
    if (!ReadList(r, data, "parameters", c.parameters,
                  [&](const Data& d, AnimatorParameter& p) { return ReadParameter(r, d, p); }))
        return false;
    for (size_t i = 0; i < c.parameters.size(); ++i)
        if (c.FindParameter(c.parameters[i].hash) != static_cast<int>(i))
            return r.Fail("parameters", "two parameters named '" + c.parameters[i].name + "'");
    if (!ReadList(r, data, "states", c.states, [&](const Data& d, AnimatorState& s) { return ReadState(r, d, s); }))
        return false;
    if (c.states.empty()) return r.Fail("states", "a controller needs at least one state");
    for (size_t i = 0; i < c.states.size(); ++i)
        if (c.FindState(c.states[i].hash) != static_cast<int>(i))
            return r.Fail("states", "two states named '" + c.states[i].name + "'");
    if (data.Has("defaultState") && !ReadStateRef(r, data, "defaultState", c, c.defaultState)) return false;
    if (!ReadList(r, data, "transitions", c.transitions,
                  [&](const Data& d, AnimatorTransition& t) { return ReadTransition(r, d, c, t); }))
        return false;
    for (size_t i = 0; i < c.transitions.size(); ++i) {
        int from = c.transitions[i].from;
        if (from == AnimatorTransition::ANY_STATE)
            c.anyStateTransitions.push_back(static_cast<int>(i));
        else
            c.states[static_cast<size_t>(from)].transitions.push_back(static_cast<int>(i));
    }
    return true;
}
}  // namespace

std::shared_ptr<const AnimatorController> ParseAnimatorController(const Data& data, const std::string& name,
                                                                  std::string& error) {
    return ParseAnimData<AnimatorController>(data, name, CONTROLLER_KIND, ReadController, error);
}

std::shared_ptr<const AnimatorController> LoadAnimatorControllerFile(const std::string& path, std::string& error) {
    return LoadAnimDataFile<AnimatorController>(path, CONTROLLER_KIND, ReadController, error);
}

void RegisterAnimationAssets() {
    Resources::RegisterLoader<AnimationClip>(LoadAnimationClipFile);
    Resources::RegisterLoader<AnimatorController>(LoadAnimatorControllerFile);
}

}  // namespace Engine
