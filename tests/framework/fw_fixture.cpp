/*
 * Keeps the shared event log in a function-local static, which Log appends to.
 */
#include "fw_fixture.h"

namespace autorun::test::framework {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

void Log(const std::string& event) {
    Events().push_back(event);
}

}  // namespace autorun::test::framework
