#pragma once
// The one-time values of a browser sign-in: the code verifier, its S256 challenge and the
// state, from the system's cryptographic random source, in unpadded base64url.

#include <cstddef>
#include <expected>
#include <string>

namespace desktopauth {

inline constexpr const char* kNoSecureSignIn = "This computer could not make a secure sign in.";

// `bytes` random bytes as unpadded base64url; fails with kNoSecureSignIn.
std::expected<std::string, std::string> random_token(std::size_t bytes);

// The unpadded base64url of the SHA-256 digest of the verifier's bytes.
std::string code_challenge(const std::string& verifier);

}  // namespace desktopauth
