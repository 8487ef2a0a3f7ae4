/*
 * Turns a text into a base64 body under AES-256-GCM and back. Sealing draws a nonce, lays nonce,
 * ciphertext and tag into one buffer and encodes it; opening decodes the body, finds the three
 * parts by their fixed sizes and gives out text after the tag has matched. No state is kept
 * between calls: each one sets up and frees its own OpenSSL context.
 */
#include "native/wire/cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>

#include "native/wire/base64.h"

namespace wire {

namespace {
// Lets unique_ptr free the context on the early returns too.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;
}  // namespace

// The bar marks where the key text ends: without it "k1" with user "23" and "k12" with user "3"
// would both hash "k123".
CipherKey deriveKey(std::string_view keyText, std::string_view gameUserId) {
    std::string material;
    material.reserve(keyText.size() + 1 + gameUserId.size());
    material.append(keyText).append("|").append(gameUserId);
    CipherKey key{};
    unsigned int len = 0;
    EVP_Digest(material.data(), material.size(), key.data(), &len, EVP_sha256(), nullptr);
    return key;
}

std::string sealBodyWithNonce(const CipherKey& key, const Nonce& nonce, std::string_view plain) {
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return "";
    // GCM ciphertext is as long as the plain text, so 5 bytes need 12 + 5 + 16 = 33, or 44 base64
    // characters.
    std::string raw(kNonceBytes + plain.size() + kTagBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(raw.data());
    std::copy(nonce.begin(), nonce.end(), out);
    int len = 0, total = 0;
    // The cipher is chosen first, then the nonce length, and the nonce is passed last, when its
    // length is known.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceBytes), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce.data()) != 1)
        return "";
    if (!plain.empty()) {
        if (EVP_EncryptUpdate(ctx.get(), out + kNonceBytes, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                              int(plain.size())) != 1)
            return "";
        total = len;
    }
    if (EVP_EncryptFinal_ex(ctx.get(), out + kNonceBytes + total, &len) != 1) return "";
    total += len;
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagBytes), out + kNonceBytes + total) != 1) return "";
    return base64Encode(raw);
}

std::string sealBody(const CipherKey& key, std::string_view plain) {
    Nonce nonce{};
    if (RAND_bytes(nonce.data(), int(nonce.size())) != 1) return "";
    return sealBodyWithNonce(key, nonce, plain);
}

std::optional<std::string> openBody(const CipherKey& key, std::string_view body) {
    auto raw = base64Decode(body);
    // Fewer than 28 bytes would make the unsigned subtraction below wrap around; exactly 28 is a
    // sealed empty text.
    if (!raw || raw->size() < kNonceBytes + kTagBytes) return std::nullopt;
    const auto* in = reinterpret_cast<const unsigned char*>(raw->data());
    size_t cipherLen = raw->size() - kNonceBytes - kTagBytes;
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    std::string plain(cipherLen, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int len = 0;
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceBytes), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), in) != 1)
        return std::nullopt;
    if (cipherLen > 0 && EVP_DecryptUpdate(ctx.get(), out, &len, in + kNonceBytes, int(cipherLen)) != 1)
        return std::nullopt;
    // The tag is checked by the final call; on mismatch the decrypted bytes are discarded.
    auto* tag = const_cast<unsigned char*>(in + kNonceBytes + cipherLen);
    // The expected tag has to be in place before the final call compares it.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagBytes), tag) != 1) return std::nullopt;
    int finalLen = 0;
    if (EVP_DecryptFinal_ex(ctx.get(), out + len, &finalLen) != 1) return std::nullopt;
    return plain;
}

}  // namespace wire
