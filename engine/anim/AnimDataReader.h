#pragma once
// Reads the members of clip and controller files and names the place of the first error
// ("tracks[2].rotation[0].time: keys must have increasing times").
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Data.h"
#include "engine/data/JsonData.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

class AnimDataReader {
public:
    /// Adds one step to the path of messages while it lives.
    class Scope {
    public:
        Scope(AnimDataReader& r, std::string step) : m_reader(r) { r.m_path.push_back(std::move(step)); }
        ~Scope() { m_reader.m_path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        AnimDataReader& m_reader;
    };

    /// Records the first error at the current path (plus `field` when not empty); false.
    bool Fail(const std::string& field, const std::string& message);
    const std::string& error() const { return m_error; }

    /// Fails on a member whose name is not in `allowed` (catches misspelt keys).
    bool CheckMembers(const Data& obj, std::initializer_list<const char*> allowed);
    bool RequiredNumber(const Data& obj, const char* key, float& out);
    bool OptionalNumber(const Data& obj, const char* key, float& out);
    bool RequiredString(const Data& obj, const char* key, std::string& out);
    bool OptionalString(const Data& obj, const char* key, std::string& out);
    bool OptionalBool(const Data& obj, const char* key, bool& out);
    /// A rotation: Euler degrees [x, y, z] or a quaternion [x, y, z, w].
    bool ReadValue(const Data& value, const char* field, Quat& out);
    bool ReadValue(const Data& value, const char* field, Vec3& out);

private:
    std::vector<std::string> m_path;
    std::string m_error;
};

/// Builds a `T` named `name` from its JSON data with `read`; nullptr and `error`
/// ("<kind> '<name>': <place>: <fault>") when the data is wrong.
template <class T, class Read>
std::shared_ptr<const T> ParseAnimData(const Data& data, const std::string& name, const char* kind, Read read,
                                       std::string& error) {
    auto asset = std::make_shared<T>();
    asset->name = name;
    AnimDataReader reader;
    if (!read(reader, data, *asset)) {
        error = std::string(kind) + " '" + name + "': " + reader.error();
        return nullptr;
    }
    return asset;
}

/// Reads the JSON file `path` of the assets folder and builds its `T` with `read`; nullptr
/// and `error` naming the kind and the file when it cannot be read, parsed or built.
template <class T, class Read>
std::shared_ptr<const T> LoadAnimDataFile(const std::string& path, const char* kind, Read read, std::string& error) {
    Data data;
    if (!LoadJsonAsset(path, data, error)) {
        error = std::string(kind) + " '" + path + "': " + error;
        return nullptr;
    }
    return ParseAnimData<T>(data, path, kind, read, error);
}

}  // namespace Engine
