#include "game/device/LocalSaveData.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/base_system/GameDebug.h"
#include "game/base_system/SingletonCreate.h"
#include "game/base_system/Utils.h"
#include "game/device/SaveCipher.h"
#include "game/device/SaveFileAccess.h"

#ifndef CORPS_SAVE_ENCRYPT_KEY
#error "CORPS_SAVE_ENCRYPT_KEY is set by the build (CMake cache variable)"
#endif

namespace VantoLib {

using BaseSystem::GameDebug;

namespace {
// The log names keys only: a stored value never appears in the clear.
// The store's steps are development detail: debug lines.
void LogLine(const std::string& s) { Engine::Log::Debug(s); }

bool ReadInt32(const std::vector<uint8_t>& data, size_t& at, int32_t& out) {
    if (data.size() < at + 4) return false;
    out =
        static_cast<int32_t>(static_cast<uint32_t>(data[at]) | (static_cast<uint32_t>(data[at + 1]) << 8) |
                             (static_cast<uint32_t>(data[at + 2]) << 16) | (static_cast<uint32_t>(data[at + 3]) << 24));
    at += 4;
    return true;
}

bool ReadField(const std::vector<uint8_t>& data, size_t& at, std::string& out) {
    int32_t n = 0;
    if (!ReadInt32(data, at, n) || n < 0 || data.size() - at < static_cast<size_t>(n)) return false;
    out.assign(reinterpret_cast<const char*>(data.data() + at), static_cast<size_t>(n));
    at += static_cast<size_t>(n);
    return true;
}

void AppendField(std::string& out, const std::string& field) {
    uint32_t n = static_cast<uint32_t>(field.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    out += field;
}

std::string TrimNul(std::string s) {
    size_t b = s.find_first_not_of('\0');
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of('\0');
    return s.substr(b, e - b + 1);
}

// Why the file's lines cannot carry this entry, or nullptr when they can. A line is the
// key, '=', the value and a line feed; the reader trims NUL characters at both ends of
// the whole text, which would eat the start of a key that sorts first.
const char* UnfitForFile(const std::string& key, const std::string& value) {
    if (key.find('\n') != std::string::npos) return "the key holds a line feed";
    if (key.find('=') != std::string::npos) return "the key holds '='";
    if (!key.empty() && key.front() == '\0') return "the key starts with a NUL character";
    if (value.find('\n') != std::string::npos) return "the value holds a line feed";
    if (value.find('=') != std::string::npos) return "the value holds '='";
    return nullptr;
}

// A key as it can stand in one log line: control characters are written as escapes.
std::string Printable(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            out.push_back(c);
            continue;
        }
        char buf[8];
        std::snprintf(buf, sizeof buf, c == '\n' ? "\\n" : "\\x%02X", static_cast<unsigned char>(c));
        out += buf;
    }
    return out;
}

// Infinities and NaN, which the decimal reader does not take: the spellings SetFloat
// writes ("Infinity", "-Infinity", "NaN") and the C library's ("inf", "-INF", "nan").
std::optional<float> NonFinite(std::string_view text) {
    auto equals = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        return true;
    };
    bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (equals(text, "nan")) return std::numeric_limits<float>::quiet_NaN();
    if (equals(text, "inf") || equals(text, "infinity"))
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return std::nullopt;
}
}  // namespace

const char* LocalSaveData::EncryptKey() { return CORPS_SAVE_ENCRYPT_KEY; }

void LocalSaveData::Describe(Engine::TypeInfo&) {}

LocalSaveData* LocalSaveData::Create() { return BaseSystem::CreateSingleton(instance, "LocalSaveData"); }

std::string LocalSaveData::FilePath() { return Engine::Application::persistentDataPath() + SAVEDATA_FILE_NAME; }

bool LocalSaveData::SetString(const std::string& key, const std::string& value) {
    if (const char* why = UnfitForFile(key, value)) {
        // Stored, the entry would be lost or would change other entries at the next load.
        GameDebug::LogError("LocalSaveData.SetString : [" + Printable(key) + "] not stored: " + why);
        return false;
    }
    m_dataBox[key] = value;
    m_update = true;
    return true;
}

bool LocalSaveData::SetInt(const std::string& key, int value) { return SetString(key, std::to_string(value)); }

bool LocalSaveData::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) return SetString(key, "NaN");
    if (std::isinf(value)) return SetString(key, value > 0 ? "Infinity" : "-Infinity");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    return SetString(key, buf);
}

std::string LocalSaveData::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_dataBox.find(key);
    return it == m_dataBox.end() ? defaultValue : it->second;
}

int LocalSaveData::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_dataBox.find(key);
    return it == m_dataBox.end() ? defaultValue : Utils::ParseInt(it->second, defaultValue);
}

float LocalSaveData::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_dataBox.find(key);
    if (it == m_dataBox.end()) return defaultValue;
    if (std::optional<float> special = NonFinite(it->second)) return *special;
    return Utils::ParseFloat(it->second, defaultValue);
}

void LocalSaveData::DeleteKey(const std::string& key) {
    if (m_dataBox.erase(key) > 0) m_update = true;
}

void LocalSaveData::DeleteAll() {
    m_dataBox.clear();
    m_update = true;
}

bool LocalSaveData::Reset() {
    DeleteAll();
    SetString(DATA_VERSION_KEY, DATA_VERSION_VALUE);
    return Save();
}

bool LocalSaveData::Save() {
    if (!m_update) return true;
    if (m_fileUnread) {
        if (!m_unreadReported)
            GameDebug::LogError("LocalSaveData.Save : " + FilePath() +
                                " could not be read at start-up and is kept as it is; this run writes nothing");
        m_unreadReported = true;
        return false;
    }
    LogLine("Save------------------");
    std::string text;
    for (const auto& [key, value] : m_dataBox) {
        text += key + "=" + value + "\n";
        LogLine("Save[" + key + "]");
    }
    std::string iv, base64;
    if (!EncryptAesBase64(text, iv, base64)) {
        GameDebug::LogError("LocalSaveData.Save : encryption failed");
        return false;
    }
    if (!WriteFile(iv, base64)) return false;
    m_update = false;
    return true;
}

bool LocalSaveData::WriteFile(const std::string& iv, const std::string& base64) {
    std::string bytes, error;
    AppendField(bytes, iv);
    AppendField(bytes, base64);
    if (SaveFileAccess::Write(FilePath(), bytes, error)) return true;
    GameDebug::LogError("LocalSaveData.Save : cannot write " + FilePath() + ": " + error);
    return false;
}

void LocalSaveData::DeleteFile() {
    std::error_code ec;
    std::filesystem::remove(FilePath(), ec);
    if (ec) {
        GameDebug::LogError("LocalSaveData.DeleteFile : " + ec.message());
        return;
    }
    // Once the file that could not be read is gone, writing loses nothing.
    if (instance) instance->m_fileUnread = false;
}

void LocalSaveData::Load() {
    LogLine("LocalSaveData Load Start");
    std::string path = FilePath();
    std::vector<uint8_t> data;
    std::string error;
    LogLine("(1)");
    switch (SaveFileAccess::Read(path, data, error)) {
        case SaveFileAccess::ReadStatus::Missing:
            Reset();
            m_isFirstOpen = true;
            return;
        case SaveFileAccess::ReadStatus::Failed:
            // The file may well be intact: this run's entries stay in memory, and a store that
            // never saw the file's entries must not replace them.
            GameDebug::LogError("LocalSaveData.Load : cannot read " + path + ": " + error +
                                "; starting with an empty store, the file is kept as it is");
            m_fileUnread = true;
            return;
        case SaveFileAccess::ReadStatus::Read:
            break;
    }
    LogLine("(2)");
    std::map<std::string, std::string> entries;
    if (!ReadEntries(data, entries, error)) {
        GameDebug::LogError("LocalSaveData.Load : " + error);
        return;
    }
    LogLine("Load------------------");
    m_dataBox = std::move(entries);
    for (const auto& entry : m_dataBox) LogLine("Load [" + entry.first + "]");
    // The decrypted text is never shown: the line lists the keys it holds.
    std::string keys = "[Decrypt]:";
    for (const auto& entry : m_dataBox) keys += "\n" + entry.first;
    LogLine(keys);
    std::string version = GetString(DATA_VERSION_KEY, "");
    if (version != DATA_VERSION_VALUE) {
        // The found value stays out of the log like every stored value; the key names it.
        LogLine(std::string("version error !! Reset(") + DATA_VERSION_KEY + " : " + DATA_VERSION_VALUE);
        Reset();
    }
}

bool LocalSaveData::ReadEntries(const std::vector<uint8_t>& file, std::map<std::string, std::string>& entries,
                                std::string& error) {
    size_t at = 0;
    std::string iv, base64;
    if (!ReadField(file, at, iv) || !ReadField(file, at, base64)) {
        error = "the save file is truncated or its lengths are inconsistent";
        return false;
    }
    std::string text;
    if (!DecryptAesBase64(base64, iv, text)) {
        error = "the save file's payload cannot be decoded (Base64 or padding)";
        return false;
    }
    entries.clear();
    ParseEntries(text, entries);
    return true;
}

void LocalSaveData::ParseEntries(const std::string& text, std::map<std::string, std::string>& entries) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t eq = line.find('=');
        if (eq != std::string::npos && line.find('=', eq + 1) == std::string::npos)
            entries[line.substr(0, eq)] = line.substr(eq + 1);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

bool LocalSaveData::EncryptAesBase64(const std::string& text, std::string& iv, std::string& base64) {
    std::vector<uint8_t> src(text.begin(), text.end()), dst;
    if (!EncryptAes(src, iv, dst)) return false;
    base64 = SaveCipher::Base64Encode(dst);
    return true;
}

bool LocalSaveData::DecryptAesBase64(const std::string& base64, const std::string& iv, std::string& text) {
    auto bytes = SaveCipher::Base64Decode(base64);
    if (!bytes) return false;
    std::vector<uint8_t> dst;
    if (!DecryptAes(*bytes, iv, dst)) return false;
    text = TrimNul(std::string(dst.begin(), dst.end()));
    return true;
}

bool LocalSaveData::EncryptAes(const std::vector<uint8_t>& src, std::string& iv, std::vector<uint8_t>& dst) {
    iv = CreatePassword(EncryptPasswordCount);
    if (iv.size() != static_cast<size_t>(EncryptPasswordCount)) return false;
    auto out = SaveCipher::Encrypt(EncryptKey(), iv, src);
    if (!out) return false;
    dst = std::move(*out);
    return true;
}

bool LocalSaveData::DecryptAes(const std::vector<uint8_t>& src, const std::string& iv, std::vector<uint8_t>& dst) {
    auto out = SaveCipher::Decrypt(EncryptKey(), iv, src);
    if (!out) return false;
    dst.assign(src.size(), 0);
    std::copy(out->begin(), out->end(), dst.begin());
    return true;
}

std::string LocalSaveData::CreatePassword(int count) {
    auto s = SaveCipher::RandomChars(count, PasswordChars);
    return s ? *s : std::string();
}

void LocalSaveData::OnCreate() {
    instance = this;
    SetString(DATA_VERSION_KEY, DATA_VERSION_VALUE);
    Load();
}

void LocalSaveData::OnApplicationFocus(bool focused) {
    if (!focused) Save();
}

void LocalSaveData::OnApplicationQuit() { Save(); }

void LocalSaveData::OnDestroy() { Save(); }

}  // namespace VantoLib
