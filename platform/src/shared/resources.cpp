// The registry of resource tables.
#include <platform/resources.h>

#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <vector>

namespace autorun::platform {

namespace {

std::vector<const ResourceTable*>& Tables() {
    static std::vector<const ResourceTable*>* tables = new std::vector<const ResourceTable*>;
    return *tables;
}

// A numeric id from MAKEINTRESOURCE or "#123"; -1 for a name.
int NumericId(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return LOWORD(name);
    if (name[0] == '#' && name[1]) {
        char* end = nullptr;
        long v = std::strtol(name + 1, &end, 10);
        if (*end == '\0' && v >= 0 && v <= 0xFFFF) return static_cast<int>(v);
    }
    return -1;
}

template <typename T>
bool Same(const T& r, LPCSTR name) {
    const int id = NumericId(name);
    if (id >= 0) return !r.name && r.id == id;
    return r.name && strcasecmp(r.name, name) == 0;
}

}  // namespace

bool RegisterResources(const ResourceTable* table) {
    if (table) Tables().push_back(table);
    return true;
}

void UnregisterResources(const ResourceTable* table) {
    auto& t = Tables();
    t.erase(std::remove(t.begin(), t.end(), table), t.end());
}

const DialogTemplateResource* FindDialogTemplate(LPCSTR name) {
    if (!name) return nullptr;
    auto& t = Tables();
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        for (size_t i = 0; i < (*it)->dialog_count; ++i)
            if (Same((*it)->dialogs[i], name)) return &(*it)->dialogs[i];
    return nullptr;
}

const IconResource* FindIconResource(LPCSTR name) {
    if (!name) return nullptr;
    auto& t = Tables();
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        for (size_t i = 0; i < (*it)->icon_count; ++i)
            if (Same((*it)->icons[i], name)) return &(*it)->icons[i];
    return nullptr;
}

}  // namespace autorun::platform
