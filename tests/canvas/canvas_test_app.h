// The application object the canvas needs (AfxGetApp for the help-file path
// and for message boxes); fixture files go to a TempDir of the test support.
#ifndef AUTORUN_TESTS_CANVAS_CANVAS_TEST_APP_H
#define AUTORUN_TESTS_CANVAS_CANVAS_TEST_APP_H

#include <afxwin.h>

#include "message_box_app.h"
#include "temp_dir.h"

#include <string>
#include <vector>

namespace autorun::test::canvas {

// Answers every message box at once with OK and records its text (boxes).
class CCanvasTestApp : public autorun::test::MessageBoxApp {
public:
    CCanvasTestApp();
    // Points m_pszHelpFilePath at a file in `win32Dir` (or at `path` as is).
    void SetHelpFilePath(const std::string& path);

private:
    std::string m_helpPath;
};

// The one application object of the test program.
CCanvasTestApp& EnsureTestApp();

using autorun::test::TempDir;

}  // namespace autorun::test::canvas

#endif
