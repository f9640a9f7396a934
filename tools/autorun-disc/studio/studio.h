// autorun-disc studio: a local web server whose page designs the disc's
// menu on the menu's own renderer. It answers 127.0.0.1 only, and only
// requests that carry its token, name it in Host and, for changes, come
// from its own page; it reads and writes nothing outside the disc and the
// art folder (and its own temporary files).
#ifndef AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_STUDIO_H
#define AUTORUN_TOOLS_AUTORUN_DISC_STUDIO_STUDIO_H

#include <memory>
#include <string>

namespace autorun::studio {

struct StudioOptions {
    std::string disc;
    std::string art;      // the art folder: dropped artwork, and where master writes the ISO
    int port = 0;         // 0: any free one
    std::string tool;     // the autorun-disc program master runs
    std::string program;  // the menu program; empty: as preview chooses
};

constexpr size_t kMaxUpload = 16 * 1024 * 1024;

class Studio {
public:
    explicit Studio(StudioOptions options);
    ~Studio();
    // Binds the port and prepares the renderer; false with *error.
    bool Start(std::string* error);
    // Answers requests until Stop.
    void Run();
    void Stop();
    int Port() const;
    const std::string& Token() const;
    std::string Url() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace autorun::studio

#endif
