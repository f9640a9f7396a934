// The menu's own picture reader (CDIBitmap::Load) inside a tool: on a
// headless Win32 session, with the reader's message box as the reason a
// picture is refused.
#ifndef AUTORUN_TOOLS_PICTURE_LOADER_PICTURE_LOADER_H
#define AUTORUN_TOOLS_PICTURE_LOADER_PICTURE_LOADER_H

#include <afxwin.h>

#include <dibitmap.h>

#include <memory>
#include <string>

namespace autorun::picture_loader {

// Starts the headless session the menu's code needs (once).
void StartMenuCode();

struct LoadedPicture {
    std::unique_ptr<CDIBitmap> bitmap;  // null when refused
    std::string refusal;                // the reader's message, or `unopened`
};
// Loads the picture as the menu does. The reader says nothing when the file
// cannot be opened; `unopened` is the refusal then. The tool's application
// object must be a LoaderApp.
LoadedPicture LoadPicture(const std::string& host_path, const std::string& unopened);

// The application object of a tool that loads pictures: every message box
// is answered with OK and its text kept for LoadPicture.
class LoaderApp : public CWinApp {
public:
    explicit LoaderApp(LPCTSTR pszAppName) : CWinApp(pszAppName) {}
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
};

}  // namespace autorun::picture_loader

#endif
