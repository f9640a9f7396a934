// Text through FreeType: measuring and rendering UTF-8 lines into masks.
#ifndef AUTORUN_TOOLS_MAKE_DEMO_DISC_FONT_H
#define AUTORUN_TOOLS_MAKE_DEMO_DISC_FONT_H

#include <memory>
#include <string>
#include <vector>

#include "raster.h"

namespace autorun::demodisc {

class Font {
public:
    // Empty on failure; see ok().
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Ok() const;
    const std::string& Path() const { return path_; }

    // Advance width of a line at a pixel size.
    int Measure(const std::string& utf8, int pixelSize) const;
    // The line's coverage added into m, with its baseline starting at (x, baseline).
    void Render(Mask& m, const std::string& utf8, int pixelSize, int x, int baseline) const;
    // Largest size up to maxSize at which the line fits in width.
    int Fit(const std::string& utf8, int maxSize, int width) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

enum class Weight { Regular, Bold };

// Looks up the typeface at run time: an explicit file first, then the usual
// places fonts are installed. Empty string when nothing is found.
std::string FindFont(Weight weight, const std::string& explicitPath);
std::vector<std::string> FontSearchList(Weight weight);

// Text helpers built on the mask operations.
struct TextStyle {
    const Font* font;
    int size;
    Colour colour;
    float shadow = 0.0f;  // opacity of a soft drop shadow
    int shadowOffset = 2;
};
enum class Align { Left, Centre, Right };
// Draws one line; x is the left edge, centre or right edge by align.
void DrawText(Image& img, const TextStyle& style, const std::string& utf8, int x, int baseline,
              Align align = Align::Left);
void DrawTextPaint(Image& img, const TextStyle& style, const std::string& utf8, int x, int baseline,
                   const Paint& paint, Align align = Align::Left);

}  // namespace autorun::demodisc

#endif
