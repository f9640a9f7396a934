// What every imaging test runs on: an application object whose message
// boxes are recorded instead of shown, and a headless display of either kind.
#ifndef AUTORUN_TESTS_IMAGING_IMAGING_ENV_H
#define AUTORUN_TESTS_IMAGING_IMAGING_ENV_H

#include <afxwin.h>

#include <dibitmap.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace autorun::test {

// The texts passed to AfxMessageBox since the last ClearMessages.
const std::vector<std::string>& Messages();
void ClearMessages();

enum class Display { Palette, TrueColor };
// Installs a fresh headless backend with that kind of display.
void UseDisplay(Display kind);

// Reads bytes through CDIBitmap::Read from an in-memory stream.
inline BOOL ReadFromMemory(CDIBitmap* pBitmap, std::vector<uint8_t> bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return pBitmap->Read(&file);
}

// A palette display and no messages at the start of every test.
class ImagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseDisplay(Display::Palette);
        ClearMessages();
    }
};

}  // namespace autorun::test

#endif
