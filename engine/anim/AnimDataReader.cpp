/*
 * Turns members of a parsed data object into plain C++ values, and the first failure into a
 * message that says where it happened. Readers return true or pass on the false of Fail, so
 * callers can stop at once. The place in a message comes from the path that live Scope objects
 * keep, so a failure has to be reported before its Scope ends.
 */
#include "engine/anim/AnimDataReader.h"

#include <cmath>

#include "engine/core/FieldTraits.h"

namespace Engine {

namespace {
class NoObjects final : public ReadContext {
public:
    GameObject* ResolveObject(std::string_view) override { return nullptr; }
};
}  // namespace

bool AnimDataReader::Fail(const std::string& field, const std::string& message) {
    if (!m_error.empty()) return false;
    std::string where;
    for (const std::string& step : m_path) {
        // An index step joins the one before it without a dot: steps root, position and [1] with
        // field value give root.position[1].value.
        if (!where.empty() && step.front() != '[') where += '.';
        where += step;
    }
    if (!field.empty()) where += (where.empty() ? "" : ".") + field;
    m_error = where.empty() ? message : where + ": " + message;
    return false;
}

bool AnimDataReader::CheckMembers(const Data& obj, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : obj.members()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) return Fail(key, "unknown member");
    }
    return true;
}

bool AnimDataReader::RequiredNumber(const Data& obj, const char* key, float& out) {
    // Absence is tested here because OptionalNumber accepts a missing key.
    if (!obj.Has(key)) return Fail(key, "missing");
    return OptionalNumber(obj, key, out);
}

bool AnimDataReader::OptionalNumber(const Data& obj, const char* key, float& out) {
    const Data* v = obj.Find(key);
    // Absence counts as success and leaves out untouched, so a default the caller put there
    // stands.
    if (!v) return true;
    if (!v->IsNumber() || !std::isfinite(v->AsNumber()))
        return Fail(key, std::string("expected a number, got ") + v->KindName());
    out = static_cast<float>(v->AsNumber());
    return true;
}

bool AnimDataReader::RequiredString(const Data& obj, const char* key, std::string& out) {
    if (!obj.Has(key)) return Fail(key, "missing");
    return OptionalString(obj, key, out);
}

bool AnimDataReader::OptionalString(const Data& obj, const char* key, std::string& out) {
    const Data* v = obj.Find(key);
    if (!v) return true;
    if (!v->IsString()) return Fail(key, std::string("expected a string, got ") + v->KindName());
    out = v->AsString();
    return true;
}

bool AnimDataReader::OptionalBool(const Data& obj, const char* key, bool& out) {
    const Data* v = obj.Find(key);
    if (!v) return true;
    if (!v->IsBool()) return Fail(key, std::string("expected true or false, got ") + v->KindName());
    out = v->AsBool();
    return true;
}

bool AnimDataReader::ReadValue(const Data& value, const char* field, Quat& out) {
    // The read needs a context; this one resolves object names to nullptr, and its error text
    // becomes the message.
    NoObjects ctx;
    if (!FieldTraits<Quat>::Read(value, out, ctx)) return Fail(field, ctx.error);
    return true;
}

bool AnimDataReader::ReadValue(const Data& value, const char* field, Vec3& out) {
    NoObjects ctx;
    if (!FieldTraits<Vec3>::Read(value, out, ctx)) return Fail(field, ctx.error);
    return true;
}

}  // namespace Engine
