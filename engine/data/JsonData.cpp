#include "engine/data/JsonData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/JsonNesting.h"
#include "engine/core/Resources.h"

namespace Engine {

namespace {
// ordered_json keeps members in file order (component order, child order).
using Json = nlohmann::ordered_json;

Data Convert(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return Data();
        case Json::value_t::boolean:
            return Data::Bool(j.get<bool>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return Data::Number(j.get<double>());
        case Json::value_t::string:
            return Data::String(j.get<std::string>());
        case Json::value_t::array: {
            Data d = Data::Array();
            for (auto& item : j) d.Append(Convert(item));
            return d;
        }
        case Json::value_t::object: {
            Data d = Data::Object();
            for (auto it = j.begin(); it != j.end(); ++it) d.Set(it.key(), Convert(it.value()));
            return d;
        }
        default:
            return Data();
    }
}
}  // namespace

bool ParseJson(std::string_view text, Data& out, std::string& error) {
    error = CheckJsonNesting(text);
    if (!error.empty()) return false;
    try {
        out = Convert(Json::parse(text.begin(), text.end()));
        return true;
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
}

bool LoadJsonAsset(std::string_view path, Data& out, std::string& error) {
    std::string file = Resources::FindFile(path, {"", ".json"});
    if (file.empty()) {
        error = "file not found: " + std::string(path);
        return false;
    }
    std::string text;
    if (!Resources::ReadFile(file, text, error)) return false;
    if (!ParseJson(text, out, error)) {
        error = std::string(path) + ": " + error;
        return false;
    }
    return true;
}

}  // namespace Engine
