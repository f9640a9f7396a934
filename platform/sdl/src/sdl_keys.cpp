// SDL keycodes to Win32 virtual-key codes. Keycodes (not scancodes) are
// used because virtual keys follow the keyboard layout, as keycodes do.
#include "sdl_keys.h"

#include <SDL.h>

namespace autorun::platform::sdl {
namespace {

// Several SDL keys may share one virtual key, as both Shift keys do, so the table reads only from
// sdl to vk.
struct KeyPair {
    SDL_Keycode sdl;
    UINT vk;
};

// Documented virtual-key values; windows.h names only a few of them.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB},         {SDLK_CLEAR, 0x0C},
    {SDLK_RETURN, VK_RETURN},  {SDLK_KP_ENTER, VK_RETURN}, {SDLK_RETURN2, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},   {SDLK_RSHIFT, VK_SHIFT},    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},  {SDLK_LALT, VK_MENU},       {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, 0x13},        {SDLK_CAPSLOCK, 0x14},      {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},    {SDLK_PAGEUP, 0x21},        {SDLK_PAGEDOWN, 0x22},
    {SDLK_END, 0x23},          {SDLK_HOME, 0x24},          {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},          {SDLK_RIGHT, VK_RIGHT},     {SDLK_DOWN, VK_DOWN},
    {SDLK_SELECT, 0x29},       {SDLK_EXECUTE, 0x2B},       {SDLK_PRINTSCREEN, 0x2C},
    {SDLK_INSERT, 0x2D},       {SDLK_DELETE, 0x2E},        {SDLK_HELP, 0x2F},
    {SDLK_LGUI, 0x5B},         {SDLK_RGUI, 0x5C},          {SDLK_APPLICATION, 0x5D},
    {SDLK_SLEEP, 0x5F},        {SDLK_KP_0, 0x60},          {SDLK_KP_1, 0x61},
    {SDLK_KP_2, 0x62},         {SDLK_KP_3, 0x63},          {SDLK_KP_4, 0x64},
    {SDLK_KP_5, 0x65},         {SDLK_KP_6, 0x66},          {SDLK_KP_7, 0x67},
    {SDLK_KP_8, 0x68},         {SDLK_KP_9, 0x69},          {SDLK_KP_MULTIPLY, 0x6A},
    {SDLK_KP_PLUS, 0x6B},      {SDLK_KP_MINUS, 0x6D},      {SDLK_KP_PERIOD, 0x6E},
    {SDLK_KP_DECIMAL, 0x6E},   {SDLK_KP_DIVIDE, 0x6F},     {SDLK_NUMLOCKCLEAR, 0x90},
    {SDLK_SCROLLLOCK, 0x91},   {SDLK_SEMICOLON, 0xBA},     {SDLK_EQUALS, 0xBB},
    {SDLK_PLUS, 0xBB},         {SDLK_COMMA, 0xBC},         {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},       {SDLK_SLASH, 0xBF},         {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},  {SDLK_BACKSLASH, 0xDC},     {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};

}  // namespace

// Letters, digits and function keys lie in consecutive runs on both sides, so an offset from the
// start of the run converts them; what is left is looked up in kKeys.
UINT VirtualKeyFromSdlKeycode(int32_t keycode) {
    // SDL names letter keys by their lower-case character, Win32 by the upper-case one: SDLK_c is
    // 2 past SDLK_a and gives 'A' + 2, which is 'C'.
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return static_cast<UINT>('A' + (keycode - SDLK_a));
    }
    // Only the main row's digits; the keypad's have keycodes and virtual keys of their own, in the
    // table.
    if (keycode >= SDLK_0 && keycode <= SDLK_9) {
        return static_cast<UINT>('0' + (keycode - SDLK_0));
    }
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return static_cast<UINT>(VK_F1 + (keycode - SDLK_F1));
    }
    // SDL's codes for F13 to F24 do not follow on from F12, so they need a second range, while the
    // virtual keys run on: F13 gives VK_F12 + 1.
    if (keycode >= SDLK_F13 && keycode <= SDLK_F24) {
        return static_cast<UINT>(VK_F12 + 1 + (keycode - SDLK_F13));
    }
    // The first match wins, so a second row for the same keycode would have no effect.
    for (const KeyPair& pair : kKeys) {
        if (pair.sdl == keycode) {
            return pair.vk;
        }
    }
    return 0;
}

}  // namespace autorun::platform::sdl
