// savefile: prints the entries of a local save file, knowing only its format and key.
//
//   savefile PATH KEY
//
// The file holds a little-endian 32-bit length and the initialisation vector text, then
// a 32-bit length and the Base64 text of the AES-128-CBC (PKCS#7) cipher bytes of the
// lines "key=value\n".
#include <openssl/evp.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
bool ReadField(const std::vector<unsigned char>& d, size_t& at, std::string& out) {
    if (d.size() < at + 4) return false;
    uint32_t n = d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
    at += 4;
    if (n > 0x7FFFFFFFu || d.size() - at < n) return false;
    out.assign(reinterpret_cast<const char*>(d.data() + at), n);
    at += n;
    return true;
}

int Fail(const char* message) {
    std::fprintf(stderr, "savefile: %s\n", message);
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: savefile PATH KEY\n");
        return 2;
    }
    std::string key = argv[2];
    if (key.size() != 16) return Fail("the key must be 16 characters");
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return Fail("cannot open the file");
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    std::string iv, b64;
    if (!ReadField(data, at, iv) || !ReadField(data, at, b64)) return Fail("truncated file");
    if (iv.size() != 16) return Fail("the initialisation vector is not 16 bytes");
    if (b64.size() % 4 != 0) return Fail("the payload is not Base64");
    std::vector<unsigned char> cipher(b64.size() / 4 * 3 + 1);
    int n = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
    if (n < 0) return Fail("the payload is not Base64");
    for (size_t i = b64.size(); i > 0 && b64[i - 1] == '='; --i) --n;
    cipher.resize(static_cast<size_t>(n));

    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::vector<unsigned char> plain(cipher.size() + 16);
    int n1 = 0, n2 = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                        reinterpret_cast<const unsigned char*>(iv.data())) == 1 &&
              EVP_DecryptUpdate(ctx, plain.data(), &n1, cipher.data(), static_cast<int>(cipher.size())) == 1 &&
              EVP_DecryptFinal_ex(ctx, plain.data() + n1, &n2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return Fail("cannot decrypt (wrong key or damaged file)");
    std::fwrite(plain.data(), 1, static_cast<size_t>(n1 + n2), stdout);
    return 0;
}
