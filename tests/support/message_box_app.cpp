/*
 * Keeps each prompt, a null one as empty text, and answers IDOK.
 */
#include "message_box_app.h"

namespace autorun::test {

int MessageBoxApp::DoMessageBox(LPCTSTR lpszPrompt, UINT, UINT) {
    boxes.push_back(lpszPrompt != NULL ? lpszPrompt : "");
    return IDOK;
}

}  // namespace autorun::test
