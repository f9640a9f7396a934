/*
 * Makes the start's token and decides for each request, from its method, headers and token alone,
 * whether it may pass. Refusal tests the host, then the token, then for a changing method the
 * origin, and gives the first reason that fails.
 */
#include "request_gate.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>

namespace autorun::studio {

namespace {

// Goes through the whole length wherever the first difference is, so the time taken does not tell
// how many leading characters match.
bool SameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool Changes(const std::string& method) {
    return method != "GET" && method != "HEAD";
}

}  // namespace

std::string NewToken() {
    unsigned char bytes[16];
    size_t got = 0;
    // getrandom may be interrupted or give fewer bytes than asked, so the loop goes on until all
    // 16 are there.
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return "";
        got += static_cast<size_t>(n);
    }
    std::string hex;
    char digits[3];
    for (unsigned char b : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", b);
        hex += digits;
    }
    return hex;
}

bool OwnOrigin(const std::string& origin, int port) {
    const std::string p = std::to_string(port);
    return origin == "http://127.0.0.1:" + p || origin == "http://localhost:" + p;
}

std::string Refusal(const GateRequest& request, int port, const std::string& token) {
    const std::string p = std::to_string(port);
    if (request.host != "127.0.0.1:" + p && request.host != "localhost:" + p)
        return "the Host header must be 127.0.0.1:" + p + " or localhost:" + p;
    // An empty token on the server's side refuses everyone, even a request that sends none.
    if (token.empty() || !SameSecret(request.token, token))
        return "the studio's token is missing or wrong: open the address the studio printed";
    if (Changes(request.method) && !OwnOrigin(request.origin, port))
        return "a change must come from the studio's own page (Origin http://127.0.0.1:" + p + ")";
    return "";
}

}  // namespace autorun::studio
