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
    CString strDirectory = GetProgramDir() + "Kavro\\";
    CString strFile = "install.exe";
    StartInstaller(strFile, strDirectory);
}

void CAutorunDlg::RunPartnerSetup() {
    CString strDirectory = GetProgramDir() + "Tarnel\\";
    CString strFile = "setup.exe";
    StartInstaller(strFile, strDirectory);
}

void CAutorunDlg::StartInstaller(CString strFile, CString strDirectory) {
    // Not switched back: the menu is about to end.
    BeginWaitCursor();
    ShellExecute(m_hWnd, NULL, strFile, NULL, strDirectory, SW_SHOWNORMAL);
    static_cast<CAutorunApp*>(AfxGetApp())->ExitMenu(FALSE);
}
