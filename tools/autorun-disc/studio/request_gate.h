// What a request to the studio must carry before anything answers it: the
// start's token, a Host that names this server (so that a web page that
// re-points its own name at 127.0.0.1 gets nothing), and for a change an
// Origin that is the studio's own page.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_REQUEST_GATE_H
#define AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_REQUEST_GATE_H

#include <map>
#include <string>

namespace autorun::studio {

// 128 random bits from the kernel, as 32 hex digits; empty if none.
std::string NewToken();

struct GateRequest {
    std::string method;
    std::string host;    // the Host header
    std::string origin;  // the Origin header, empty when absent
    std::string token;   // from the X-Studio-Token header or the token parameter
};

// Empty when the request may pass, else why not.
std::string Refusal(const GateRequest& request, int port, const std::string& token);

// The origins the studio's page has.
bool OwnOrigin(const std::string& origin, int port);

}  // namespace autorun::studio

#endif
