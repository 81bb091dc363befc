/*
 * Makes random tokens and SHA-256 challenges, both passed through one base64url encoder so that
 * the text can stand in an address unescaped.
 */
#include "desktopauth/sign_in_values.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <vector>

namespace desktopauth {

namespace {

std::string base64url(const unsigned char* data, std::size_t size) {
    // 32 bytes give 4 * (34 / 3) = 44 characters, 43 once the one padding sign is dropped. The
    // closing zero that EVP_EncodeBlock adds lands on the string's own terminator.
    std::string text(4 * ((size + 2) / 3), '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data, static_cast<int>(size));
    text.resize(static_cast<std::size_t>(written));
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
    }
    return text;
}

}  // namespace

std::expected<std::string, std::string> random_token(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    // Only a return of 1 means the buffer was filled with random bytes.
    if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1)
        return std::unexpected(std::string(kNoSecureSignIn));
    return base64url(random.data(), random.size());
}

std::string code_challenge(const std::string& verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return base64url(digest, sizeof digest);
}

}  // namespace desktopauth
