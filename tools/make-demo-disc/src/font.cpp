/*
 * Opens a typeface through FreeType and turns UTF-8 lines into coverage masks, which are then
 * painted onto images. Measure and Render share one layout walk, so a width measured for alignment
 * or fitting agrees with what is drawn. FindFont picks the file, a Font holds it open, and the
 * drawing helpers at the end combine both passes with an optional shadow. A Font that failed to
 * open measures 0 and draws nothing, so callers should check Ok first.
 */
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

namespace autorun::demodisc {

struct Font::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

Font::Font(const std::string& path) : impl_(std::make_unique<Impl>()), path_(path) {
    if (FT_Init_FreeType(&impl_->lib) != 0) {
        impl_->lib = nullptr;
        return;
    }
    // The face pointer alone decides Ok. The library stays open even if the face fails, and the
    // destructor releases it.
    if (FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->face) != 0) impl_->face = nullptr;
}

Font::~Font() {
    // The face belongs to the library, so it has to go first.
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

bool Font::Ok() const {
    return impl_->face != nullptr;
}

namespace {

std::vector<std::uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // The lead byte tells how many bytes follow: 0 to 3, or -1 for a byte that cannot start a
        // character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A bad lead byte, or a sequence cut off by the end of the string, yields one question
        // mark and moves on by a single byte. For plain ASCII the added 1 keeps the length test
        // from firing.
        if (extra < 0 || i + extra >= s.size() + (extra == 0)) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. The bytes C3 A9 give 3, then 3 * 64 +
        // 0x29 = 0xE9.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Walks the glyphs of a line, calling f(glyphSlot, penX) for each.
template <typename F>
int Layout(FT_Face face, const std::string& utf8, int pixelSize, bool renderGlyphs, F f) {
    // Sets the size on the shared face, so each walk must do it again, whatever size was used
    // before.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    long pen = 0;  // 26.6
    FT_UInt prev = 0;
    for (std::uint32_t cp : DecodeUtf8(utf8)) {
        const FT_UInt glyph = FT_Get_Char_Index(face, cp);
        if (prev && glyph && FT_HAS_KERNING(face)) {
            FT_Vector k;
            if (FT_Get_Kerning(face, prev, glyph, FT_KERNING_DEFAULT, &k) == 0) pen += k.x;
        }
        // A glyph that fails to load is skipped without moving the pen, and prev keeps the last
        // glyph that loaded.
        if (FT_Load_Glyph(face, glyph, renderGlyphs ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0) continue;
        // The pen counts 64ths of a pixel, and adding 32 rounds to the nearest: 100 becomes 132 >>
        // 6 = 2. The pen itself stays unrounded, so errors do not build up along the line.
        if (renderGlyphs) f(face->glyph, static_cast<int>((pen + 32) >> 6));
        pen += face->glyph->advance.x;
        prev = glyph;
    }
    return static_cast<int>((pen + 32) >> 6);
}

}  // namespace

int Font::Measure(const std::string& utf8, int pixelSize) const {
    if (!Ok()) return 0;
    return Layout(impl_->face, utf8, pixelSize, false, [](FT_GlyphSlot, int) {});
}

void Font::Render(Mask& m, const std::string& utf8, int pixelSize, int x, int baseline) const {
    if (!Ok()) return;
    Layout(impl_->face, utf8, pixelSize, true, [&](FT_GlyphSlot g, int penX) {
        const FT_Bitmap& bm = g->bitmap;
        // bitmap_top counts upwards from the baseline while image rows count downwards, hence the
        // subtraction.
        const int ox = x + penX + g->bitmap_left, oy = baseline - g->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const int px = ox + static_cast<int>(col), py = oy + static_cast<int>(row);
                if (px < 0 || py < 0 || px >= m.width || py >= m.height) continue;
                const float v = bm.buffer[row * bm.pitch + col] / 255.0f;
                float& a = m.At(px, py);
                // Coverage adds up and stops at 1, so touching glyphs join without a gap.
                a = std::min(1.0f, a + v);
            }
    });
}

int Font::Fit(const std::string& utf8, int maxSize, int width) const {
    int size = maxSize;
    while (size > 6 && Measure(utf8, size) > width) --size;
    // The search stops at 6 even if the line is still too wide, and a maxSize of 6 or less comes
    // back unchanged.
    return size;
}

std::vector<std::string> FontSearchList(Weight weight) {
    const std::string file = weight == Weight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // Data directories as the XDG base directory convention names them.
    const char* env = std::getenv("XDG_DATA_DIRS");
    std::string dirs = env && *env ? env : "/usr/local/share:/usr/share";
    const char* subdirs[] = {"fonts/truetype/dejavu/", "fonts/dejavu/", "fonts/TTF/", "fonts/truetype/"};
    std::vector<std::string> out;
    size_t start = 0;
    // Running up to and including the length lets the last entry end the loop, since start then
    // becomes the length plus 1. Empty entries are skipped.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            if (dir.back() != '/') dir += '/';
            for (const char* sub : subdirs) out.push_back(dir + sub + file);
        }
        start = end + 1;
    }
    return out;
}

std::string FindFont(Weight weight, const std::string& explicitPath) {
    struct stat st;
    // A given path that is not a regular file yields an empty string; the search is not tried as a
    // fallback, so BuildDisc can report the wrong path.
    if (!explicitPath.empty())
        return stat(explicitPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? explicitPath : std::string();
    for (const std::string& p : FontSearchList(weight))
        if (stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return p;
    return {};
}

void DrawTextPaint(Image& img, const TextStyle& st, const std::string& utf8, int x, int baseline,
                   const Paint& paint, Align align) {
    const int w = st.font->Measure(utf8, st.size);
    const int left = align == Align::Left ? x : align == Align::Centre ? x - w / 2 : x - w;
    // The mask is as large as the image, so paint receives image coordinates and a gradient must
    // be placed in those, not relative to the text.
    Mask m(img.width, img.height);
    st.font->Render(m, utf8, st.size, left, baseline);
    if (st.shadow > 0) {
        const int r = std::max(1, st.size / 14);
        // The shadow is drawn first so that the text lies on top. Its blur grows with the text:
        // size 28 gives radius 2.
        Draw(img, Blurred(Shifted(m, st.shadowOffset, st.shadowOffset), r), Solid(Rgb(0, 0, 0)), st.shadow);
    }
    Draw(img, m, paint);
}

void DrawText(Image& img, const TextStyle& st, const std::string& utf8, int x, int baseline, Align align) {
    DrawTextPaint(img, st, utf8, x, baseline, Solid(st.colour), align);
}

}  // namespace autorun::demodisc
