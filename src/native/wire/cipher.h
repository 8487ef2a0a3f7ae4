// Body cipher shared by the client and the game server.
//
//   key  = SHA-256( key text | "|" | decimal game user id )          (32 bytes, AES-256)
//   body = base64( nonce (12 random bytes) || ciphertext || tag (16 bytes) )   AES-256-GCM, no AAD
//
// The key text is the name the key exchange (100000) replies with. A ciphered POST carries its body in
// this form and names its user in the kGameUserHeader header, so the server can find the key; the server
// answers a ciphered request with a ciphered reply under the same key. GET requests and the key exchange
// are never ciphered. A body that fails authentication is rejected as a whole: openBody never returns
// partially or wrongly deciphered text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wire {

inline constexpr const char* kGameUserHeader = "X-Game-User";
inline constexpr size_t kNonceBytes = 12;
inline constexpr size_t kTagBytes = 16;

using CipherKey = std::array<uint8_t, 32>;
using Nonce = std::array<uint8_t, kNonceBytes>;

CipherKey deriveKey(std::string_view keyText, std::string_view gameUserId);

// Seals with a fresh random nonce; "" only if the system's random source fails.
std::string sealBody(const CipherKey& key, std::string_view plain);
// Seals with the given nonce: known-answer tests only (a nonce must never be reused under one key).
std::string sealBodyWithNonce(const CipherKey& key, const Nonce& nonce, std::string_view plain);
// The plain text, or nothing when the body is not base64, too short, or fails authentication.
std::optional<std::string> openBody(const CipherKey& key, std::string_view body);

}  // namespace wire
