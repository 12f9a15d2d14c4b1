#pragma once
// AES-128-CBC with PKCS#7 padding and standard Base64, for the local save file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantoLib {

struct SaveCipher {
    /// Encrypts bytes under a 16-byte key and a 16-byte initialisation vector.
    static std::optional<std::vector<uint8_t>> Encrypt(std::string_view key, std::string_view iv,
                                                       const std::vector<uint8_t>& plain);
    /// Decrypts; nullopt when the padding is wrong or the input is not whole blocks.
    static std::optional<std::vector<uint8_t>> Decrypt(std::string_view key, std::string_view iv,
                                                       const std::vector<uint8_t>& cipher);
    static std::string Base64Encode(const std::vector<uint8_t>& bytes);
    /// nullopt for text that is not padded standard Base64 without line breaks.
    static std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
    /// `count` characters drawn uniformly from `alphabet` with the cryptographic generator.
    static std::optional<std::string> RandomChars(int count, std::string_view alphabet);
};

}  // namespace VantoLib
