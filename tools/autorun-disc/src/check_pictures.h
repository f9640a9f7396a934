// The rules for one picture of the disc: that the menu's reader takes it,
// its size, its colour table against the main menu's, and for a button's
// strip the key colour and its edges.
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_CHECK_PICTURES_H
#define AUTORUN_TOOLS_AUTORUN_DISC_CHECK_PICTURES_H

#include <memory>
#include <string>

#include "findings.h"
#include "layout.h"

class CDIBitmap;

namespace autorun::disc {

struct PictureCheck {
    std::string shown;  // the path findings name
    const DiscLayout& layout;
    Findings* findings;

    // The picture as the menu reads it, or null after an error that says why.
    std::unique_ptr<CDIBitmap> Load(const std::string& host_path) const;
    // main_menu is null while checking the main menu's own picture (or
    // when it could not be read).
    void Background(const CDIBitmap& bitmap, const autorun::disc::Background& background,
                    const CDIBitmap* main_menu) const;
    // Maps the strip to the main menu's colours, as the menu does.
    void Strip(CDIBitmap& bitmap, const ButtonSlot& slot, const CDIBitmap* main_menu) const;

private:
    // False (after a finding) when the table is not the main menu's.
    bool SameColours(const CDIBitmap& bitmap, const CDIBitmap& main_menu, bool error,
                     const std::string& why) const;
};

}  // namespace autorun::disc

#endif
