// The queue's own calls, beneath GetMessage and PostMessage
// (message_queue.cpp).
#ifndef AUTORUN_PLATFORM_USER32_MESSAGE_QUEUE_H
#define AUTORUN_PLATFORM_USER32_MESSAGE_QUEUE_H

#include <windows.h>

#include "user32/window_system.h"

namespace autorun::platform::win {

bool PeekInternal(MSG* out, HWND filter, UINT lo, UINT hi, bool remove);
void PostInternal(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void QueueInputEvent(const InputEvent& event);
// Lets the backend wait until `deadline` or an input event, which is queued.
void WaitForInput(uint64_t deadline);

}  // namespace autorun::platform::win

#endif
