// libFuzzer target: CDIBitmap::Read on an in-memory stream, then every
// operation that walks the pixels it accepted.
#include "fuzz_check.h"

#include <afxwin.h>

#include <dibitmap.h>

#include <platform/headless.h>

#include "message_box_app.h"

#include <cstdint>
#include <vector>

namespace {

// Message boxes are answered, as in the program itself.
autorun::test::MessageBoxApp theApp;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    autorun::platform::InstallHeadless();
    return 0;
}

bool FuzzOneInput(const uint8_t* data, size_t size) {
    theApp.boxes.clear();
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CDIBitmap bmp;
    if (!bmp.Read(&file)) return false;
    // What was accepted is what the class serves.
    FUZZ_CHECK(bmp.GetWidth() > 0 && bmp.GetHeight() > 0 && bmp.GetNumColors() <= 256);
    FUZZ_CHECK(bmp.GetInfo()->bmiHeader.biBitCount == 8 && bmp.GetInfo()->bmiHeader.biCompression == BI_RGB);
    // A small attached buffer: tiling and clipped copies over the whole image.
    const int w = 16, h = 8;
    std::vector<BYTE> header(reinterpret_cast<BYTE*>(bmp.GetInfo()),
                             reinterpret_cast<BYTE*>(bmp.GetInfo()) + DIB_HEADER_BLOCK_SIZE);
    BITMAPINFO* pInfo = reinterpret_cast<BITMAPINFO*>(header.data());
    pInfo->bmiHeader.biWidth = w;
    pInfo->bmiHeader.biHeight = h;
    std::vector<BYTE> pixels(w * h);
    CDIBitmap dest;
    dest.AttachBits(pInfo, pixels.data());
    bmp.TileTo(NULL, &dest);
    RECT r = {0, 0, w, h};
    bmp.CopyRectTo(&r, &dest);
    bmp.MapToPalette(bmp.GetPalette());
    return true;
}
