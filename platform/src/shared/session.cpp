// The current session and the accessors of its pieces.
#include "shared/session.h"

#include <unistd.h>

namespace autorun::platform {

namespace {

// Never destroyed: static destructors of the program may still call in.
Session*& Current() {
    static Session* session = new Session;
    return session;
}

}  // namespace

Session::~Session() {
    for (const auto& file : files) close(file.second);
    for (const auto& object : named_objects)
        if (object.second.lock_fd >= 0) close(object.second.lock_fd);
}

// The new session is current before the previous one ends, so that nothing
// the ending one does reaches it.
void StartSession(std::unique_ptr<Backend> backend) {
    auto fresh = std::make_unique<Session>();
    fresh->backend = std::move(backend);
    std::unique_ptr<Session> previous(Current());
    Current() = fresh.release();
    previous.reset();
}

Backend* CurrentBackend() {
    return Current()->backend.get();
}

// Asked of the backend each time, so that a backend uninstalled is never
// reached through a stale pointer.
Screen* CurrentScreen() {
    Backend* b = CurrentBackend();
    return b ? &b->screen() : nullptr;
}

uint64_t Now() {
    return CurrentBackend() ? CurrentBackend()->NowMs() : 0;
}

std::map<uintptr_t, int>& OpenFiles() {
    return Current()->files;
}

std::map<uintptr_t, NamedObject>& NamedObjects() {
    return Current()->named_objects;
}

WaveCache& Waves() {
    return Current()->waves;
}

}  // namespace autorun::platform

namespace autorun::platform::win {

State& WindowSystem() {
    return Current()->windows;
}

}  // namespace autorun::platform::win

namespace autorun::platform::gdi {

State& GdiState() {
    return Current()->gdi;
}

Shadow& ScreenShadow() {
    return Current()->shadow;
}

}  // namespace autorun::platform::gdi
