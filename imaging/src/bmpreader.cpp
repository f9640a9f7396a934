// CDIBitmap::Read: the BMP reader. It serves 8-bit uncompressed bottom-up
// files with at most 256 colours, and refuses everything else before
// allocating, so that no later pixel operation can run past a block.
#include <dibitmap.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Refusals of files the bitmap cannot hold; the reader's other messages
// are those of the step that failed.
const char kNot8Bit[] = "Only 8-bit bitmaps can be read";
const char kCompressed[] = "Compressed bitmaps cannot be read";
const char kTooManyColors[] = "The color table has more than 256 entries";
const char kBadSize[] = "The bitmap's width and height must be positive (top-down bitmaps cannot be read)";
const char kTooLarge[] = "The bitmap is too large";
const char kOffsetPastEnd[] = "The bitmap data starts beyond the end of the file";
const char kOffsetAtEnd[] = "The bitmap data starts at the end of the file";

struct FreeDeleter {
    void operator()(void* p) const { free(p); }
};
template <class T>
using HeapBlock = std::unique_ptr<T, FreeDeleter>;

const WORD kBitmapType = 0x4D42;  // "BM"

DWORD Le32(const BYTE* p) {
    return (DWORD)p[0] | (DWORD)p[1] << 8 | (DWORD)p[2] << 16 | (DWORD)p[3] << 24;
}
WORD Le16(const BYTE* p) {
    return (WORD)(p[0] | p[1] << 8);
}

void ParseInfoHeader(const BYTE* p, BITMAPINFOHEADER* h) {
    h->biSize = Le32(p);
    h->biWidth = (LONG)Le32(p + 4);
    h->biHeight = (LONG)Le32(p + 8);
    h->biPlanes = Le16(p + 12);
    h->biBitCount = Le16(p + 14);
    h->biCompression = Le32(p + 16);
    h->biSizeImage = Le32(p + 20);
    h->biXPelsPerMeter = (LONG)Le32(p + 24);
    h->biYPelsPerMeter = (LONG)Le32(p + 28);
    h->biClrUsed = Le32(p + 32);
    h->biClrImportant = Le32(p + 36);
}

void ConvertCoreHeader(const BYTE* p, BITMAPINFOHEADER* h) {
    memset(h, 0, sizeof(*h));
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = Le16(p + 4);
    h->biHeight = Le16(p + 6);
    h->biPlanes = Le16(p + 8);
    h->biBitCount = Le16(p + 10);
}

// The message refusing a header this class cannot serve, or NULL.
const char* RefuseHeader(const BITMAPINFOHEADER& h) {
    if (h.biBitCount != 8) return kNot8Bit;
    if (h.biCompression != BI_RGB) return kCompressed;
    // Unsigned: a count of 2^31 or more must not pass as a negative int.
    if (h.biClrUsed > 256) return kTooManyColors;
    if (h.biWidth <= 0 || h.biHeight <= 0) return kBadSize;
    int64_t stride = ((int64_t)h.biWidth + 3) & ~(int64_t)3;
    if (stride > INT_MAX || stride * h.biHeight > INT_MAX) return kTooLarge;
    return NULL;
}

}  // namespace

BOOL CDIBitmap::Read(CFile* pFile) {
    auto fail = [](const char* pszMessage) {
        AfxMessageBox(pszMessage);
        return FALSE;
    };

    const ULONGLONG pos0 = pFile->GetPosition();
    const ULONGLONG length = pFile->GetLength();
    const ULONGLONG available = length > pos0 ? length - pos0 : 0;

    BYTE fileHeader[14];
    if (pFile->Read(fileHeader, sizeof fileHeader) != sizeof fileHeader)
        return fail("Error reading file header");
    if (Le16(fileHeader) != kBitmapType) return fail("Not a bitmap file");
    const DWORD bfSize = Le32(fileHeader + 2);
    const DWORD bfOffBits = Le32(fileHeader + 10);

    BYTE raw[40];
    if (pFile->Read(raw, sizeof raw) != sizeof raw) return fail("Error reading header information");
    BITMAPINFOHEADER header;
    bool bCore = false;
    if (Le32(raw) == sizeof(BITMAPINFOHEADER)) {
        ParseInfoHeader(raw, &header);
    } else {
        if (Le32(raw) != sizeof(BITMAPCOREHEADER)) return fail("Unknown DIB format");
        pFile->Seek((LONGLONG)(pos0 + sizeof fileHeader), CFile::begin);
        if (pFile->Read(raw, sizeof(BITMAPCOREHEADER)) != sizeof(BITMAPCOREHEADER))
            return fail("Error reading header information");
        ConvertCoreHeader(raw, &header);
        bCore = true;
    }

    if (const char* pszRefusal = RefuseHeader(header)) return fail(pszRefusal);
    const int nColors = DIBColorCount(&header);

    // Zeroed, so that pixels indexing past the colour count see black.
    HeapBlock<BITMAPINFO> info(static_cast<BITMAPINFO*>(calloc(1, DIB_HEADER_BLOCK_SIZE)));
    if (!info) return fail("Insufficient memory for DIB header");
    info->bmiHeader = header;

    RGBQUAD* pColors = info->bmiColors;
    if (bCore) {
        for (int i = 0; i < nColors; ++i) {
            BYTE bgr[3];
            if (pFile->Read(bgr, sizeof bgr) != sizeof bgr) return fail("Error reading color table data.");
            pColors[i].rgbBlue = bgr[0];
            pColors[i].rgbGreen = bgr[1];
            pColors[i].rgbRed = bgr[2];
            pColors[i].rgbReserved = 0;
        }
    } else {
        UINT nBytes = (UINT)nColors * sizeof(RGBQUAD);
        if (pFile->Read(pColors, nBytes) != nBytes) return fail("Error reading color table");
    }

    // The pixel block runs from bfOffBits to bfSize. Some writers leave
    // bfSize at 0 or at the size of the headers alone: the block is then at
    // least the rows the header needs, and the file must hold them.
    const int64_t rowsSize = (int64_t)header.biHeight * (((int64_t)header.biWidth + 3) & ~(int64_t)3);
    if (bfOffBits > available) return fail(kOffsetPastEnd);
    if (bfOffBits == available) return fail(kOffsetAtEnd);
    const int64_t declared = bfSize > bfOffBits ? (int64_t)(bfSize - bfOffBits) : 0;
    const int64_t wanted = declared > rowsSize ? declared : rowsSize;
    // What the read below would find short; checked first so that a bogus
    // bfSize never makes a huge allocation.
    if ((ULONGLONG)bfOffBits + (ULONGLONG)wanted > available) return fail("Error reading bitmap data");
    const DWORD blockSize = (DWORD)wanted;

    HeapBlock<BYTE> bits(static_cast<BYTE*>(malloc(blockSize)));
    if (!bits) return fail("Insufficient memory to read DIB bits");
    pFile->Seek((LONGLONG)(pos0 + bfOffBits), CFile::begin);
    if (pFile->Read(bits.get(), blockSize) != blockSize) return fail("Error reading bitmap data");

    free(m_pInfo);
    m_pInfo = info.release();
    if (m_bOwnsBits) free(m_pBits);
    m_pBits = bits.release();
    m_bOwnsBits = TRUE;

    delete m_pPalette;
    m_pPalette = new CBitmapPalette;
    m_pPalette->CreateFromBitmap(this);
    MapToPalette(m_pPalette);
    MapKeyColor(m_pPalette);
    BuildOneToOneTable();
    return TRUE;
}
