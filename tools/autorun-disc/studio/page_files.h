// The studio's page, built into the program (page/*.html, *.css, *.js).
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_PAGE_FILES_H
#define AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_PAGE_FILES_H

#include <cstddef>
#include <string>

namespace autorun::studio {

struct PageFile {
    const char* name;  // "index.html"
    const char* type;  // its content type
    const char* data;
    std::size_t size;
};

// The file of that name; every name the server asks for is there.
const PageFile* FindPageFile(const std::string& name);

}  // namespace autorun::studio

#endif
