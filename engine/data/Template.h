#pragma once
// Templates: JSON descriptions of an object tree (a root object entry) that are
// instantiated into live objects at run time. Fields of type TemplateRef are read from
// an asset path ("templates/Arrow").
#include <memory>
#include <string>

#include "engine/core/Data.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace Engine {

class Template {
public:
    Template(std::string path, Data root) : m_path(std::move(path)), m_root(std::move(root)) {}
    const std::string& path() const { return m_path; }
    const Data& root() const { return m_root; }

private:
    std::string m_path;
    Data m_root;
};

using TemplateRef = std::shared_ptr<const Template>;

/// Builds a live copy of the template under parent (or as a root of the target scene),
/// with the template root's own local pose. nullptr (and an error in the log naming the
/// file, object and field) when the template's data is bad; nothing half-built remains.
GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
/// As above, placed at a world position and rotation before its components are created.
GameObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
inline GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr) {
    return tmpl ? Instantiate(*tmpl, parent) : nullptr;
}
inline GameObject* Instantiate(const TemplateRef& tmpl, const Vec3& position, const Quat& rotation,
                               Transform* parent = nullptr) {
    return tmpl ? Instantiate(*tmpl, position, rotation, parent) : nullptr;
}

/// Loads a template file now (not cached); nullptr and error set when it does not parse.
TemplateRef LoadTemplateFile(const std::string& path, std::string& error);

}  // namespace Engine
