/*
 * Dispatches a command by finding its entry through the virtual GetMessageMap, so a derived
 * class's map is used, and running that entry's thunk.
 */
#include "platform/framework/cmd_target.h"

using plat::framework::MessageMap;
using plat::framework::MessageMapEntry;

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode) {
    const MessageMapEntry* entry =
        plat::framework::find_command_entry(GetMessageMap(), nID, static_cast<UINT>(nCode));
    if (entry == nullptr) {
        return FALSE;
    }
    // The thunk gets only the low 16 bits of each value: an nCode of -1 arrives as 0xFFFF.
    entry->thunk(*this, MAKEWPARAM(static_cast<WORD>(nID), static_cast<WORD>(nCode)), 0);
    return TRUE;
}

const MessageMap* CCmdTarget::GetThisMessageMap() {
    static constexpr MessageMapEntry entries[] = {MessageMapEntry{}};
    static constexpr MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}
