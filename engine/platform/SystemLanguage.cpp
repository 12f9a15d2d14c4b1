#include "engine/platform/SystemLanguage.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace Engine {

namespace {
struct LanguageEntry {
    SystemLanguage language;
    const char* name;
    const char* codes;  // ISO 639 codes, space separated
};

constexpr LanguageEntry LANGUAGES[] = {
    {SystemLanguage::Afrikaans, "Afrikaans", "af"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Basque, "Basque", "eu"},
    {SystemLanguage::Belarusian, "Belarusian", "be"},
    {SystemLanguage::Bulgarian, "Bulgarian", "bg"},
    {SystemLanguage::Catalan, "Catalan", "ca"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Estonian, "Estonian", "et"},
    {SystemLanguage::Faroese, "Faroese", "fo"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he iw"},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Icelandic, "Icelandic", "is"},
    {SystemLanguage::Indonesian, "Indonesian", "id in"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Latvian, "Latvian", "lv"},
    {SystemLanguage::Lithuanian, "Lithuanian", "lt"},
    {SystemLanguage::Norwegian, "Norwegian", "no nb nn"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::SerboCroatian, "SerboCroatian", "sh sr hr bs"},
    {SystemLanguage::Slovak, "Slovak", "sk"},
    {SystemLanguage::Slovenian, "Slovenian", "sl"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::Unknown, "Unknown", ""},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool HasCode(const char* codes, std::string_view code) {
    std::string_view list = codes;
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find(' ', start);
        if (end == std::string_view::npos) end = list.size();
        if (list.substr(start, end - start) == code) return true;
        start = end + 1;
    }
    return false;
}

// Chinese splits by script; the region stands for the script when none is given.
SystemLanguage ChineseOf(std::string_view rest) {
    std::string r = Lower(rest);
    if (r.find("hant") != std::string::npos || r == "tw" || r == "hk" || r == "mo")
        return SystemLanguage::ChineseTraditional;
    if (r.find("hans") != std::string::npos || r == "cn" || r == "sg") return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

SystemLanguage FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? LanguageOfLocale(value) : SystemLanguage::Unknown;
}
}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    for (const LanguageEntry& e : LANGUAGES)
        if (e.language == language) return e.name;
    return "Unknown";
}

bool ParseSystemLanguage(std::string_view name, SystemLanguage& out) {
    std::string wanted = Lower(name);
    for (const LanguageEntry& e : LANGUAGES)
        if (Lower(e.name) == wanted) {
            out = e.language;
            return true;
        }
    return false;
}

SystemLanguage LanguageOfLocale(std::string_view locale) {
    // language[_-]region-or-script[.encoding][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    size_t split = locale.find_first_of("_-");
    std::string code = Lower(locale.substr(0, split));
    std::string_view rest = split == std::string_view::npos ? std::string_view{} : locale.substr(split + 1);
    if (code.empty()) return SystemLanguage::Unknown;
    if (code == "zh") return ChineseOf(rest);
    for (const LanguageEntry& e : LANGUAGES)
        if (HasCode(e.codes, code)) return e.language;
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage() {
    SystemLanguage found = SystemLanguage::Unknown;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        for (SDL_Locale* l = locales; l->language && found == SystemLanguage::Unknown; ++l) {
            std::string code = l->language;
            if (l->country) code += std::string("_") + l->country;
            found = LanguageOfLocale(code);
        }
        SDL_free(locales);
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (found == SystemLanguage::Unknown) found = FromEnvironment(variable);
    return found;
}

}  // namespace Engine
