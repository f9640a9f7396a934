// Starting the disc's installers.
#include "autorunapp.h"
#include "autorundlg.h"

CString CAutorunDlg::GetProgramDir() {
    CString strPath = AfxGetApp()->m_pszHelpFilePath;
    int nSlash = strPath.ReverseFind('\\');
    if (nSlash < 0) {
        return CString();
    }
    return strPath.Left(nSlash + 1);
}

void CAutorunDlg::RunSuiteInstaller() {
    const CMenuSlot* pSlot = m_layout.FindSlot(m_strScreen);
    if (pSlot == NULL || !pSlot->m_bProduct) {
        // Not a product's screen: the suite's installer, as the first product has it.
        pSlot = &m_layout.m_aSlots[0];
    }
    StartSlotInstaller(pSlot);
}

void CAutorunDlg::RunPartnerSetup() {
    StartSlotInstaller(m_layout.FindSlot("TARNELWB"));
}

void CAutorunDlg::StartSlotInstaller(const CMenuSlot* pSlot) {
    CString strDirectory = GetProgramDir() + pSlot->m_strInstallDir;
    CString strFile = pSlot->m_strInstallFile;
    StartInstaller(strFile, strDirectory);
}

void CAutorunDlg::StartInstaller(CString strFile, CString strDirectory) {
    // Not switched back: the menu is about to end.
    BeginWaitCursor();
    // Only a file that is there: given a name it does not find, the shell
    // goes on to search the system's folders, takes the name for a web
    // address, or splits it into a program and its arguments.
    DWORD dwAttributes = GetFileAttributes(strDirectory + strFile);
    if (!strFile.IsEmpty() && dwAttributes != INVALID_FILE_ATTRIBUTES &&
        (dwAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0) {
        ShellExecute(m_hWnd, NULL, strFile, NULL, strDirectory, SW_SHOWNORMAL);
    }
    static_cast<CAutorunApp*>(AfxGetApp())->ExitMenu(FALSE);
}
