// The framework's entry point: start-up, InitInstance, the message loop.
#include "afximpl.h"

#include <exception>

// Takes the application object registered by its constructor through AfxInit, InitInstance and
// Run. An exception in InitInstance is reported and counts as failure, so the loop is skipped and
// ExitInstance gives the exit code.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nShowCmd) {
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || !pApp->AfxInit(hInstance, lpCmdLine, nShowCmd)) return -1;

    BOOL initialised = FALSE;
    try {
        initialised = pApp->InitInstance();
    } catch (CException* e) {
        AfxReportHandlerException(e);
        e->Delete();
    } catch (const std::exception& e) {
        AfxReportHandlerException(e.what());
    }
    if (!initialised) return pApp->ExitInstance();
    return pApp->Run();
}
