/*
 * Turns the outcome of loading one picture into a one-line verdict: width, height and colour count
 * on success, the loader's refusal otherwise.
 */
#include "check.h"

#include <picture_loader.h>

namespace autorun::check {

Verdict CheckBitmap(const std::string& path) {
    const picture_loader::LoadedPicture picture = picture_loader::LoadPicture(path, "cannot open file");
    Verdict v;
    if (!picture.bitmap) {
        // `ok` keeps its default of false on this path.
        v.text = "REFUSED " + picture.refusal;
        return v;
    }
    const CDIBitmap& bmp = *picture.bitmap;
    v.ok = true;
    v.text = "OK " + std::to_string(bmp.GetWidth()) + "x" + std::to_string(bmp.GetHeight()) + " " +
             std::to_string(bmp.GetNumColors()) + " colours";
    return v;
}

}  // namespace autorun::check
