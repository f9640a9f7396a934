// PlaySound and MessageBeep. Sounds always play asynchronously on the
// backend and a new request cuts off the one playing, so PlaySound returns
// at once whatever the flags say.
#include "wave_file.h"
#include "win32_path.h"
#include "window_system.h"

#include <fstream>
#include <iterator>
#include <vector>

using namespace autorun::platform;
using namespace autorun::platform::win;

namespace {

constexpr std::streamsize kMaxWaveBytes = 64 << 20;

bool LoadWave(const std::string& host, Wave* wave) {
    std::ifstream in(host, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes;
    char buf[65536];
    while (in && static_cast<std::streamsize>(bytes.size()) <= kMaxWaveBytes) {
        in.read(buf, sizeof buf);
        bytes.insert(bytes.end(), buf, buf + in.gcount());
    }
    if (static_cast<std::streamsize>(bytes.size()) > kMaxWaveBytes) return false;
    return ParseWaveFile(bytes.data(), bytes.size(), wave, nullptr);
}

}  // namespace

BOOL WINAPI PlaySoundA(LPCSTR name, HMODULE, DWORD flags) {
    Backend* b = InstalledBackend();
    if (!b) return FALSE;
    if (!name) {
        b->StopSound();
        return TRUE;
    }
    // Names are file names here: there are no sound aliases or resources.
    const ResolvedPath p = ResolveWin32Path(name);
    Wave wave;
    if (p.exists && LoadWave(p.host, &wave)) {
        b->PlayWave(p.host, wave);
        return TRUE;
    }
    if (!(flags & SND_NODEFAULT)) b->PlayDefaultSound();
    return FALSE;
}

BOOL WINAPI MessageBeep(UINT) {
    if (!InstalledBackend()) return FALSE;
    InstalledBackend()->PlayDefaultSound();
    return TRUE;
}
