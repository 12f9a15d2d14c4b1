#include "game/device/LocalizeTextManager.h"

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/base_system/GameDebug.h"
#include "game/base_system/SingletonCreate.h"

namespace BaseSystem {

void LocalizeTextManager::Describe(Engine::TypeInfo&) {}

Engine::GameObject* LocalizeTextManager::Create() {
    return &CreateSingleton(ms_instance, "LocalizeTextManager")->gameObject();
}

void LocalizeTextManager::OnCreate() { ms_instance = this; }

void LocalizeTextManager::OnFirstFrame() { Setup(Engine::Application::systemLanguage(), false); }

Engine::SystemLanguage LocalizeTextManager::TableLanguage(Engine::SystemLanguage lang) {
    for (Engine::SystemLanguage supported : SupportedLanguageTable)
        if (supported == lang) return supported;
    return Engine::SystemLanguage::English;
}

void LocalizeTextManager::Setup(Engine::SystemLanguage lang, bool isAsync) {
    // Compared by the table the language reads: a French device after the English table
    // has nothing new to load. Before the first table there is always something to load.
    if (TableLanguage(lang) != m_language || !m_setuped) StartRoutine(CoSetup(lang, isAsync));
}

const std::string* LocalizeTextManager::Get(std::string_view textKey) const {
    auto it = m_textBox.find(std::string(textKey));
    return it == m_textBox.end() ? nullptr : &it->second;
}

bool LocalizeTextManager::ParseTable(std::string_view text, std::unordered_map<std::string, std::string>& table,
                                     std::string& error) {
    size_t start = 0;
    int lineNo = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++lineNo;
        if (size_t comma = line.find(','); comma != std::string_view::npos) {
            std::string key(line.substr(0, comma));
            std::string value(line.substr(comma + 1));
            for (size_t at; (at = value.find("<br>")) != std::string::npos;) value.replace(at, 4, "\n");
            size_t first = value.find_first_not_of('"');
            if (first == std::string::npos)
                value.clear();
            else
                value = value.substr(first, value.find_last_not_of('"') - first + 1);
            if (!table.emplace(key, std::move(value)).second) {
                error = "line " + std::to_string(lineNo) + ": the key '" + key + "' occurs twice";
                return false;
            }
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

Engine::Routine LocalizeTextManager::CoSetup(Engine::SystemLanguage lang, bool isAsync) {
    const Engine::SystemLanguage language = TableLanguage(lang);
    std::string path = std::string("Text/") + BASE_CSV_NAME + Engine::SystemLanguageName(language);
    // Resources are read synchronously; the asynchronous variant still resumes a frame later.
    if (isAsync) co_await Engine::WaitFrame();
    // A table that cannot be loaded leaves the texts (and the language) that were there.
    auto text = Engine::Resources::LoadText(path);
    if (!text) {
        GameDebug::LogError("LocalizeTextManager: no text table " + path + KeptTexts());
        co_return;
    }
    std::unordered_map<std::string, std::string> table;
    std::string error;
    if (!ParseTable(*text, table, error)) {
        GameDebug::LogError("LocalizeTextManager: " + path + ": " + error + KeptTexts());
        co_return;
    }
    // Another language replaces the table whole: no text of the previous one stays behind.
    m_textBox = std::move(table);
    m_language = language;
    m_setuped = true;
}

std::string LocalizeTextManager::KeptTexts() const {
    if (!m_setuped) return "";
    return std::string("; the ") + Engine::SystemLanguageName(m_language) + " texts stay";
}

}  // namespace BaseSystem
