// Known-answer tests of the wire library: base64, body cipher, signature digest, failure form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "native/CNetDataManager.h"
#include "native/wire/base64.h"
#include "native/wire/cipher.h"
#include "native/wire/digest.h"
#include "native/wire/transport.h"

namespace {

// Two digits make one byte, so "00ff" becomes the bytes 0x00 and 0xff, and a lone last digit is
// dropped by the i + 1 test. The result can hold zero bytes, so it must stay a std::string and
// never pass through a C string.
std::string unhex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

TEST(Base64, Rfc4648VectorsRoundTrip) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    // The table holds C strings, which end at the first zero byte, so binary data needs the
    // separate check below.
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(wire::base64Encode(plain), encoded);
        EXPECT_EQ(wire::base64Decode(encoded), std::string(plain));
    }
    // Seven bytes are two full groups of three and one left over, hence the "==" at the end. The
    // bytes include zero and are chosen so that the text contains both '+' and '/'.
    std::string binary = unhex("00ff10fbef7f80");
    EXPECT_EQ(wire::base64Encode(binary), "AP8Q++9/gA==");
    EXPECT_EQ(wire::base64Decode("AP8Q++9/gA=="), binary);
    // Longer than one piece handed to the library at a time.
    std::string bytes, text;
    // Three bytes always encode to four characters on their own, so the expected text can be built
    // by repetition: 1048577 groups give 3145731 bytes and 4194308 characters. The single "f"
    // added after the loop puts padding at the very end of the long text.
    for (int i = 0; i < (1 << 20) + 1; ++i) bytes += "foo", text += "Zm9v";
    bytes += "f", text += "Zg==";
    EXPECT_EQ(wire::base64Encode(bytes), text);
    EXPECT_EQ(wire::base64Decode(text), bytes);
}

TEST(Base64, RejectsMalformedText) {
    // Covers missing, misplaced and surplus padding, white space anywhere, and the '-' of the URL
    // alphabet. "Zh==" has valid characters and length, but 'h' is 33, so the four bits left over
    // after the one byte are not zero; only "Zg==" may stand for "f".
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v\n", "Zm 9", "Zm9-", "Zh==", "Zm9=Zm9v", "=Zm9", "Zg=A",
                            "Zm9v    ", "    Zm9v", "\tZm9v\r\n\r\n", "===="})
        EXPECT_FALSE(wire::base64Decode(bad).has_value()) << bad;
}

TEST(Cipher, KeyIsSha256OfKeyTextBarUserId) {
    // sha256("testkey|77")
    auto key = wire::deriveKey("testkey", "77");
    EXPECT_EQ(std::string(key.begin(), key.end()),
              unhex("28d36f23c94d3ddc85596055c21fc2675ae4bc78e7554142bcb2a162222a1091"));
}

TEST(Cipher, AesGcmKnownAnswers) {
    // NIST GCM test case 14: zero key, zero nonce, one zero block.
    wire::CipherKey zero{};
    wire::Nonce zeroNonce{};
    // A sealed body is the 12-byte nonce, the cipher text and the 16-byte tag, joined and then
    // encoded as base64. Here that is 12 + 16 + 16 = 44 bytes.
    std::string expected =
        std::string(12, '\0') + unhex("cea7403d4d606b6e074ec5d3baf39d18") + unhex("d0d1c8a799996bf0265b98b5d48ab919");
    EXPECT_EQ(wire::sealBodyWithNonce(zero, zeroNonce, std::string(16, '\0')), wire::base64Encode(expected));
    // NIST GCM test case 13: empty plain text gives the tag alone.
    EXPECT_EQ(wire::sealBodyWithNonce(zero, zeroNonce, ""),
              wire::base64Encode(std::string(12, '\0') + unhex("530f8afbc74536b9a963b4f1c4cb738b")));

    // A whole body under a derived key, computed independently.
    wire::Nonce nonce{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::string plain = R"({"session":"abc","character_id":"1"})";
    // The first 16 characters decode to the nonce bytes 0 to 11. The 36 bytes of plain text make
    // 12 + 36 + 16 = 64 bytes, which encode to 88 characters.
    const std::string body = "AAECAwQFBgcICQoLUqX9ELxFiTrrECQo7I5Ll8jZDSKU9tg9HJYgXA5/f8Y/wurIgkAYE3UZmShInSbR6LxGtw==";
    auto key = wire::deriveKey("testkey", "77");
    EXPECT_EQ(wire::sealBodyWithNonce(key, nonce, plain), body);
    EXPECT_EQ(wire::openBody(key, body), plain);
}

TEST(Cipher, AnythingButTheRightKeyAndIntactBodyFails) {
    const std::string body = "AAECAwQFBgcICQoLUqX9ELxFiTrrECQo7I5Ll8jZDSKU9tg9HJYgXA5/f8Y/wurIgkAYE3UZmShInSbR6LxGtw==";
    auto key = wire::deriveKey("testkey", "77");
    // A change of one character in either part of the key text gives another key, and the tag then
    // no longer matches.
    EXPECT_FALSE(wire::openBody(wire::deriveKey("testkey", "78"), body));
    EXPECT_FALSE(wire::openBody(wire::deriveKey("testkez", "77"), body));

    std::string raw = *wire::base64Decode(body);
    for (size_t at : {size_t(0), size_t(12), raw.size() - 1}) {  // nonce, cipher text, tag
        std::string tampered = raw;
        // Flipping a single bit is enough, since the tag depends on the nonce and on the cipher
        // text as well as on the key.
        tampered[at] ^= 1;
        EXPECT_FALSE(wire::openBody(key, wire::base64Encode(tampered))) << at;
    }
    // The smallest openable body is 12 + 16 = 28 bytes, an empty text's nonce and tag; 27 must be
    // refused before any slice is taken.
    EXPECT_FALSE(wire::openBody(key, wire::base64Encode(raw.substr(0, 27))));  // shorter than nonce + tag
    EXPECT_FALSE(wire::openBody(key, R"({"result":0})"));                      // a plain reply
    EXPECT_FALSE(wire::openBody(key, ""));
}

TEST(Cipher, FreshNonceEachTimeAndRoundTripOfAnySize) {
    auto key = wire::deriveKey("k", "1");
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 rng(5);
    // The sizes lie on both sides of the 16-byte AES block, with the empty text and a long one
    // added.
    for (size_t size : {size_t(0), size_t(1), size_t(15), size_t(16), size_t(17), size_t(4096)}) {
        std::string plain(size, '\0');
        for (auto& c : plain) c = char(rng());
        std::string a = wire::sealBody(key, plain), b = wire::sealBody(key, plain);
        // Holds for the empty text too, because the nonce at the front of the body differs between
        // two calls.
        EXPECT_NE(a, b);
        EXPECT_EQ(wire::openBody(key, a), plain);
        EXPECT_EQ(wire::openBody(key, b), plain);
    }
}

TEST(Digest, Md5HexAndSlices) {
    EXPECT_EQ(wire::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(wire::md5Hex("用户名abc"), "a922d9d52d58aa6874034ab448ffabec");  // UTF-8 bytes
    auto& net = CNetDataManager::getInstance();
    EXPECT_EQ(net.GetMd5String("用户名abc", 2, 30), "22d9d52d58aa6874034ab448ffabec");
    // The third argument is a length, not an end position: from 2, a length of 28 gives 28
    // characters, where an end of 28 would give 26.
    EXPECT_EQ(net.GetMd5String("用户名abc", 2, 28), "22d9d52d58aa6874034ab448ffab");
    EXPECT_EQ(net.GetMd5String("", 0, 32), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(net.GetMd5String("", 30, 10), "7e");  // cut at the end
    // A start beyond the 32 digits, or a negative one, yields an empty string; std::string::substr
    // would throw for such a start.
    EXPECT_EQ(net.GetMd5String("", 33, 1), "");
    EXPECT_EQ(net.GetMd5String("", -1, 5), "");
}

TEST(TransportFailure, IsJsonWithNonZeroResultThatIsNoServerCode) {
    for (const char* reason : {"refused", "timeout", "status 500", "cipher"}) {
        std::string text = wire::transportFailure(reason);
        auto j = nlohmann::json::parse(text);
        // Stops here on a wrong type, since get<int> on a value that is not a number would throw.
        ASSERT_TRUE(j["result"].is_number_integer());
        EXPECT_EQ(j["result"].get<int>(), -1);
        EXPECT_EQ(j["transport"], reason);
        EXPECT_TRUE(wire::isTransportFailure(text));
    }
    EXPECT_FALSE(wire::isTransportFailure(R"({"result":103})"));
    // Text that does not parse must give false and not an exception, as the check is applied to
    // raw replies.
    EXPECT_FALSE(wire::isTransportFailure("not json"));
}

}  // namespace
