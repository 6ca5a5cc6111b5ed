#include "platform/framework/handle_map.h"

#include "platform/framework/wnd.h"

namespace plat::framework {

HandleMap& HandleMap::instance() {
    static HandleMap map;
    return map;
}

CWnd* HandleMap::permanent(HWND hwnd) const {
    auto found = permanent_.find(hwnd);
    return found != permanent_.end() ? found->second : nullptr;
}

bool HandleMap::bind(HWND hwnd, CWnd* object) {
    return permanent_.emplace(hwnd, object).second;
}

void HandleMap::unbind(HWND hwnd) {
    permanent_.erase(hwnd);
}

CWnd* HandleMap::temporary(HWND hwnd) {
    auto found = temporaries_.find(hwnd);
    if (found != temporaries_.end()) {
        return found->second.get();
    }
    // Handles carry a generation, so a dead handle's value never names a new window: its
    // temporary can go as soon as the window is gone.
    std::erase_if(temporaries_, [](const auto& entry) { return !::IsWindow(entry.first); });
    auto object = std::make_unique<CWnd>();
    object->m_hWnd = hwnd;
    return temporaries_.emplace(hwnd, std::move(object)).first->second.get();
}

namespace {
const MSG* g_current_message = nullptr;
}

CurrentMessage::CurrentMessage(const MSG& message)
    : message_(message), previous_(g_current_message) {
    g_current_message = &message_;
}

CurrentMessage::~CurrentMessage() {
    g_current_message = previous_;
}

const MSG* CurrentMessage::get() {
    return g_current_message;
}

}  // namespace plat::framework
