#include "roster.h"

const RosterRow kRoster[12] = {
    {&CAutorunDlg::m_pProduct1, "KAVRO_AL", "autorun\\bmps\\MAIN_ALD.bmp", 131, 46, 328, 102},
    {&CAutorunDlg::m_pProduct2, "KAVRO_BE", "autorun\\bmps\\MAIN_BEN.bmp", 162, 46, 317, 150},
    {&CAutorunDlg::m_pProduct3, "KAVRO_CI", "autorun\\bmps\\MAIN_CIM.bmp", 173, 46, 311, 200},
    {&CAutorunDlg::m_pProduct4, "KAVRO_DO", "autorun\\bmps\\MAIN_DOV.bmp", 176, 46, 312, 248},
    {&CAutorunDlg::m_pProduct5, "KAVRO_EU", "autorun\\bmps\\MAIN_EUK.bmp", 172, 46, 316, 296},
    {&CAutorunDlg::m_pProduct6, "KAVRO_FY", "autorun\\bmps\\MAIN_FYR.bmp", 187, 46, 326, 345},
    {&CAutorunDlg::m_pProduct7, "KAVRO_GA", "autorun\\bmps\\MAIN_GAT.bmp", 255, 46, 343, 392},
    {&CAutorunDlg::m_pPartner, "TARNELWB", "autorun\\bmps\\MAIN_TAR.bmp", 205, 72, 97, 395},
    {&CAutorunDlg::m_pExit, "Exit", "autorun\\bmps\\MAIN_EXI.bmp", 87, 38, 553, 442},
    {&CAutorunDlg::m_pInstall, "Install", "autorun\\bmps\\PRODUCT2.bmp", 127, 46, 67, 302},
    {&CAutorunDlg::m_pMain, "Main", "autorun\\bmps\\PRODUCT3.bmp", 86, 38, 470, 440},
    {&CAutorunDlg::m_pProductExit, "Product_Exit", "autorun\\bmps\\PRODUCT4.bmp", 80, 38, 559, 440},
};
