// What BitBlt last copied onto a true-colour screen, row by row: the source
// bytes and the colour table that turned them into pixels. A copy of the
// same bytes through the same table onto the same place then changes
// nothing, and is skipped: the menu recomposes and copies its whole window
// ten times a second, almost always the same picture.
#ifndef AUTORUN_PLATFORM_GDI32_GDI_SCREEN_SHADOW_H
#define AUTORUN_PLATFORM_GDI32_GDI_SCREEN_SHADOW_H

#include <windows.h>

#include <platform/backend.h>

#include "shared/byte_span.h"

#include <cstdint>
#include <vector>

namespace autorun::platform::gdi {

// Identifies the table that turned bytes into pixels.
struct TableKey {
    uintptr_t bitmap = 0;  // the section's handle (handles are never reused)
    uint64_t serial = 0;   // the table's build
    bool operator==(const TableKey& o) const { return bitmap == o.bitmap && serial == o.serial; }
};

struct RowRecord {
    TableKey key;  // bitmap 0: nothing known
    int left = 0;  // the known span of the row
    int right = 0;
};

// A session holds one (session.h). The bytes cover only the area BitBlt has
// recorded in, grown as needed: the shadow costs what the windows show, not
// the desktop.
struct Shadow {
    const Screen* screen = nullptr;
    uint64_t generation = 0;
    int width = 0;
    int height = 0;
    RECT area = {0, 0, 0, 0};
    std::vector<uint8_t> bytes;  // the source byte behind each pixel of a known span, area's bottom row first
    std::vector<RowRecord> rows;

    // The byte behind screen pixel (x, y), which must lie in the area.
    uint8_t* At(int x, int y);
    // Makes the area hold r, keeping what it holds.
    void Cover(const RECT& r);
};

// The session's shadow of `screen`, emptied first when the screen is
// another one, was resized or was written by someone else. A copy looks it
// up once, not once a row.
Shadow& ShadowOf(const Screen& screen);
// The part of screen row y, pixels [left, right), that does not already show
// src through `key` (src holds the byte for pixel `left` first): all of it
// when the row is not known there through that table, empty when it shows
// the same bytes.
Span ShadowChangedSpan(Shadow& shadow, int y, int left, int right, const TableKey& key, const uint8_t* src);
// How many rows of screen rectangle r, from its top, already show the
// source rows through `key` (src: the bytes for r's top-left pixel, each
// next row src_step bytes on): a copy need not touch them.
int ShadowUnchangedRows(Shadow& shadow, const RECT& r, const TableKey& key, const uint8_t* src,
                        ptrdiff_t src_step);
// The same from r's bottom up (src: the bytes for r's bottom-left pixel,
// each row up src_up bytes on).
int ShadowUnchangedTail(Shadow& shadow, const RECT& r, const TableKey& key, const uint8_t* src,
                        ptrdiff_t src_up);
// Records that screen row y, pixels [left, right), now shows src through `key`.
void ShadowRecord(Shadow& shadow, int y, int left, int right, const TableKey& key, const uint8_t* src);
// Makes room for what a copy onto screen rectangle r will record, at once
// rather than row by row.
void ShadowCover(Shadow& shadow, const RECT& r);
// Anything else drawn on the screen: forget the rows it touched.
void ShadowForget(const RECT& screen_rect);

}  // namespace autorun::platform::gdi

#endif
