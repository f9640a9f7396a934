// The base types of the Win32 API (windef.h): integers, flags, the calling
// conventions, the typed handles, the word macros and the geometry
// structures. ANSI character set, 64-bit data model as on Win64.
#ifndef AUTORUN_PLATFORM_WINDEF_H
#define AUTORUN_PLATFORM_WINDEF_H

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int INT;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef BOOL* LPBOOL;
typedef DWORD* LPDWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif

#include <winnt.h>

typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef DWORD COLORREF;
typedef WORD ATOM;

// Handles are opaque pointers to distinct incomplete types, so that the
// compiler tells them apart as it does with the real header.
#define AUTORUN_DECLARE_HANDLE(name) \
    struct name##_handle_;           \
    typedef struct name##_handle_* name
AUTORUN_DECLARE_HANDLE(HWND);
AUTORUN_DECLARE_HANDLE(HDC);
AUTORUN_DECLARE_HANDLE(HINSTANCE);
AUTORUN_DECLARE_HANDLE(HICON);
AUTORUN_DECLARE_HANDLE(HMENU);
AUTORUN_DECLARE_HANDLE(HRSRC);
AUTORUN_DECLARE_HANDLE(HKEY);
#undef AUTORUN_DECLARE_HANDLE
typedef void* HGDIOBJ;  // any GDI object: palette, bitmap, brush
typedef HGDIOBJ HPALETTE;
typedef HGDIOBJ HBITMAP;
typedef HGDIOBJ HBRUSH;
typedef HGDIOBJ HFONT;
typedef HGDIOBJ HRGN;
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef void* HGLOBAL;

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define MAKELONG(a, b) \
    ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))

#define MAX_PATH 260

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *LPPOINT;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *LPSIZE;

#endif
