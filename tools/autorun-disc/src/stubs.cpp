/*
 * Returns 1 from each entry point, ignoring the arguments and doing no work.
 */
#include "commands.h"
namespace autorun::disc {
int RunPreview(const std::vector<std::string>&) {
    return 1;
}
int RunTemplate(const std::vector<std::string>&) {
    return 1;
}
int RunMaster(const std::vector<std::string>&) {
    return 1;
}
}  // namespace autorun::disc
