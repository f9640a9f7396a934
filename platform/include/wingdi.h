// The GDI32 half of the Win32 API (wingdi.h): colours and palettes, device
// contexts and objects, bitmaps and BitBlt.
#ifndef AUTORUN_PLATFORM_WINGDI_H
#define AUTORUN_PLATFORM_WINGDI_H

#include <windef.h>

// ---------------------------------------------------------------- GDI: colours and palettes
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
// A COLORREF is 0x00BBGGRR, so red is the low byte: RGB(1, 2, 3) is 0x00030201, and the three
// macros give back 1, 2 and 3.
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))

// Values for peFlags. PC_RESERVED keeps an entry for animation, so other windows' colours are not
// matched to it; PC_EXPLICIT makes the entry's low word an index into the hardware palette.
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

typedef struct tagPALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
} PALETTEENTRY, *LPPALETTEENTRY;

typedef struct tagLOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    // Declared with one element but followed in memory by palNumEntries of them, so the caller
    // allocates the extra room: 256 entries take 8 + 255 * 4 = 1028 bytes.
    PALETTEENTRY palPalEntry[1];
} LOGPALETTE, *LPLOGPALETTE;

// GetPixel's failure value. It cannot be mistaken for a colour built by RGB, whose top byte is
// zero.
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR (0xFFFFFFFFL)

HPALETTE WINAPI CreatePalette(const LOGPALETTE* plpal);
BOOL WINAPI ResizePalette(HPALETTE hpal, UINT n);
UINT WINAPI SetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, const PALETTEENTRY* pPalEntries);
UINT WINAPI GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries);
UINT WINAPI GetNearestPaletteIndex(HPALETTE h, COLORREF color);
// Returns the palette selected before, to be put back later. Selecting does not map any colours
// yet; RealizePalette does that, so it has to follow.
HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE hPal, BOOL bForceBkgd);
UINT WINAPI RealizePalette(HDC hdc);
UINT WINAPI GetSystemPaletteEntries(HDC hdc, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries);
#define SYSPAL_ERROR 0
#define SYSPAL_STATIC 1
#define SYSPAL_NOSTATIC 2
#define SYSPAL_NOSTATIC256 3
UINT WINAPI SetSystemPaletteUse(HDC hdc, UINT use);
UINT WINAPI GetSystemPaletteUse(HDC hdc);

// ---------------------------------------------------------------- GDI: device contexts and objects
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define RC_PALETTE 0x0100
int WINAPI GetDeviceCaps(HDC hdc, int index);

HDC WINAPI CreateCompatibleDC(HDC hdc);
BOOL WINAPI DeleteDC(HDC hdc);
// Returns the object it replaces. Select that one back before deleting the new object or the DC,
// since an object still selected must not be deleted.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
BOOL WINAPI DeleteObject(HGDIOBJ ho);
HGDIOBJ WINAPI GetStockObject(int i);
BOOL WINAPI GdiFlush(void);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define DEFAULT_PALETTE 15

// ---------------------------------------------------------------- GDI: bitmaps
#pragma pack(push, 2)
typedef struct tagBITMAPFILEHEADER {
    WORD bfType;
    // Two-byte packing puts this at offset 2, as in the file format, for 14 bytes in all. Natural
    // alignment would add two bytes of padding before it.
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
} BITMAPFILEHEADER, *LPBITMAPFILEHEADER;
#pragma pack(pop)

typedef struct tagBITMAPCOREHEADER {
    // The size field tells the header kinds apart: 12 for this one, 40 for BITMAPINFOHEADER.
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
} BITMAPCOREHEADER, *LPBITMAPCOREHEADER;

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // Positive for rows stored bottom-up, negative for top-down: -480 means 480 rows with the top
    // one first in memory. Code that needs the row count must take the absolute value.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // Zero stands for the full table of the bit depth, so 256 colours at 8 bits per pixel.
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagRGBQUAD {
    // Blue comes first, the reverse of PALETTEENTRY, so converting between the two needs a swap
    // field by field and not a memory copy.
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD, *LPRGBQUAD;

typedef struct tagRGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
} RGBTRIPLE;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Room for one colour only; an 8-bit bitmap with a full table needs 40 + 256 * 4 = 1064 bytes.
    RGBQUAD bmiColors[1];
} BITMAPINFO, *LPBITMAPINFO;

#define BI_RGB 0L
#define BI_RLE8 1L
#define BI_RLE4 2L
#define BI_BITFIELDS 3L

#define DIB_RGB_COLORS 0
// With this usage the colour table holds 16-bit indexes into the DC's palette instead of RGBQUAD
// values.
#define DIB_PAL_COLORS 1

#define SRCCOPY (DWORD)0x00CC0020

// 8-bit sections only: bottom-up (positive height) or top-down.
HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                                DWORD offset);
BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);

#endif
