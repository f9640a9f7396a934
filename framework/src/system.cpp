// The framework is built once for each system; this is the one place that
// tells them apart for the program.
#include <afx/system.h>

LPCTSTR AfxGetSystemName() {
#ifdef _WIN32
    return "Windows";
#else
    return "Linux";
#endif
}
