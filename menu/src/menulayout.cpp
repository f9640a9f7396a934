// The built-in layout: the menu as it is without autorun\menu.ini.
#include "menulayout.h"

namespace {

// One row of built-in values for a slot. The picture paths are relative; the canvas's base
// directory is put in front when the sprites are made.
struct SlotDefault {
    const char* name;
    const char* strip;
    int cellWidth;
    int cellHeight;
    int x;
    int y;
    const char* installer;  // products only: directory and file
};

// Rows are found by slot number, and kRosterMembers uses the same numbers, so both tables must
// keep one order. Row 7, TARNELWB, for example, belongs to m_pPartner, and row 8, Exit, to
// m_pExit.
const SlotDefault kSlots[MENU_SLOTS] = {
    {"KAVRO_AL", "autorun\\bmps\\MAIN_ALD.bmp", 131, 46, 328, 102, "Kavro\\install.exe"},
    {"KAVRO_BE", "autorun\\bmps\\MAIN_BEN.bmp", 162, 46, 317, 150, "Kavro\\install.exe"},
    {"KAVRO_CI", "autorun\\bmps\\MAIN_CIM.bmp", 173, 46, 311, 200, "Kavro\\install.exe"},
    {"KAVRO_DO", "autorun\\bmps\\MAIN_DOV.bmp", 176, 46, 312, 248, "Kavro\\install.exe"},
    {"KAVRO_EU", "autorun\\bmps\\MAIN_EUK.bmp", 172, 46, 316, 296, "Kavro\\install.exe"},
    {"KAVRO_FY", "autorun\\bmps\\MAIN_FYR.bmp", 187, 46, 326, 345, "Kavro\\install.exe"},
    {"KAVRO_GA", "autorun\\bmps\\MAIN_GAT.bmp", 255, 46, 343, 392, "Kavro\\install.exe"},
    {"TARNELWB", "autorun\\bmps\\MAIN_TAR.bmp", 205, 72, 97, 395, "Tarnel\\setup.exe"},
    {"Exit", "autorun\\bmps\\MAIN_EXI.bmp", 87, 38, 553, 442, NULL},
    {"Install", "autorun\\bmps\\PRODUCT2.bmp", 127, 46, 67, 302, NULL},
    {"Main", "autorun\\bmps\\PRODUCT3.bmp", 86, 38, 470, 440, NULL},
    {"Product_Exit", "autorun\\bmps\\PRODUCT4.bmp", 80, 38, 559, 440, NULL},
};

}  // namespace

CMenuLayout::CMenuLayout()
    : m_strTitle("KAVRO SELVANTIS"),
      m_strMain("autorun\\bmps\\MAIN_MEN.bmp"),
      m_strFarewell("autorun\\bmps\\final1.bmp"),
      m_strSound("autorun\\swhoosh.wav") {
    for (int i = 0; i < MENU_SLOTS; ++i) {
        const SlotDefault& d = kSlots[i];
        CMenuSlot& slot = m_aSlots[i];
        slot.m_strName = d.name;
        // The installer alone decides what is a product: a row with NULL there gets no screen,
        // directory or file below.
        slot.m_bProduct = d.installer != NULL;
        slot.m_strStrip = d.strip;
        slot.m_nCellWidth = d.cellWidth;
        slot.m_nCellHeight = d.cellHeight;
        slot.m_nX = d.x;
        slot.m_nY = d.y;
        slot.m_bShown = TRUE;
        if (slot.m_bProduct) {
            // A product's screen is its own name's picture.
            slot.m_strScreen = CString("autorun\\bmps\\") + d.name + ".bmp";
            CString strInstaller = d.installer;
            // Splits after the last backslash, which stays with the directory: "Kavro\install.exe"
            // has it at 5 and gives "Kavro\" and "install.exe". Without a backslash, -1 + 1 makes
            // the directory empty and the whole string the file.
            int nSlash = strInstaller.ReverseFind('\\');
            slot.m_strInstallDir = strInstaller.Left(nSlash + 1);
            slot.m_strInstallFile = strInstaller.Mid(nSlash + 1);
        }
    }
}

// The match is exact, case included, and the first of equal names wins. The result points into
// this layout, so it must not outlive it; NULL means no such name.
const CMenuSlot* CMenuLayout::FindSlot(LPCTSTR pszName) const {
    for (const CMenuSlot& slot : m_aSlots) {
        if (slot.m_strName == pszName) {
            return &slot;
        }
    }
    return NULL;
}
