#include "game/device/LocalSaveData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/base_system/GameDebug.h"
#include "game/base_system/Utils.h"
#include "game/device/SaveCipher.h"

#ifndef CORPS_SAVE_ENCRYPT_KEY
#error "CORPS_SAVE_ENCRYPT_KEY is set by the build (CMake cache variable)"
#endif

namespace VantoLib {

using BaseSystem::GameDebug;

namespace {
// The log names keys only: a stored value never appears in the clear.
void LogLine(const std::string& s) { GameDebug::Log(s); }

bool ReadInt32(const std::vector<uint8_t>& data, size_t& at, int32_t& out) {
    if (data.size() < at + 4) return false;
    out = static_cast<int32_t>(static_cast<uint32_t>(data[at]) | (static_cast<uint32_t>(data[at + 1]) << 8) |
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

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string TrimNul(std::string s) {
    size_t b = s.find_first_not_of('\0');
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of('\0');
    return s.substr(b, e - b + 1);
}
}  // namespace

const char* LocalSaveData::EncryptKey() { return CORPS_SAVE_ENCRYPT_KEY; }

void LocalSaveData::Describe(Engine::TypeInfo&) {}

LocalSaveData* LocalSaveData::Create() {
    if (!instance) instance = Engine::World::Current().CreateObject("LocalSaveData")->AddComponent<LocalSaveData>();
    return instance.Get();
}

std::string LocalSaveData::FilePath() { return Engine::Application::persistentDataPath() + SAVEDATA_FILE_NAME; }

void LocalSaveData::SetString(const std::string& key, const std::string& value) {
    m_dataBox[key] = value;
    m_update = true;
}

void LocalSaveData::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

void LocalSaveData::SetFloat(const std::string& key, float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    SetString(key, buf);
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
    return it == m_dataBox.end() ? defaultValue : Utils::ParseFloat(it->second, defaultValue);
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
    // Written beside the save file, flushed, then renamed over it: an interrupted write
    // leaves the previous file whole.
    std::string path = FilePath();
    std::string temp = path + ".tmp";
    std::string bytes;
    AppendField(bytes, iv);
    AppendField(bytes, base64);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        GameDebug::LogError("LocalSaveData.Save : cannot write " + path + ": " + std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void LocalSaveData::DeleteFile() {
    std::error_code ec;
    std::filesystem::remove(FilePath(), ec);
    if (ec) GameDebug::LogError("LocalSaveData.DeleteFile : " + ec.message());
}

void LocalSaveData::Load() {
    LogLine("LocalSaveData Load Start");
    std::string path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Reset();
        m_isFirstOpen = true;
        return;
    }
    LogLine("(1)");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    std::string iv, base64;
    LogLine("(2)");
    if (!in.good() && !in.eof()) {
        GameDebug::LogError("LocalSaveData.Load : cannot read " + path);
        return;
    }
    if (!ReadField(data, at, iv) || !ReadField(data, at, base64)) {
        GameDebug::LogError("LocalSaveData.Load : the save file is truncated or its lengths are inconsistent");
        return;
    }
    LogLine("(3)");
    std::string text;
    if (!DecryptAesBase64(base64, iv, text)) {
        GameDebug::LogError("LocalSaveData.Load : the save file's payload cannot be decoded (Base64 or padding)");
        return;
    }
    LogLine("Load------------------");
    m_dataBox.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t eq = line.find('=');
        if (eq != std::string::npos && line.find('=', eq + 1) == std::string::npos) {
            std::string key = line.substr(0, eq);
            m_dataBox[key] = line.substr(eq + 1);
            LogLine("Load [" + key + "]");
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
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
