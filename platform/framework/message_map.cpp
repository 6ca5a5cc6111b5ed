/*
 * Finds the row of a message map that handles a message or command. Both lookups share one walk
 * along the chained tables and differ only in the test they apply to a row.
 */
#include "platform/framework/message_map.h"

namespace plat::framework {
namespace {

template <class Matches>
const MessageMapEntry* find_entry(const MessageMap* map, Matches matches) {
    for (; map != nullptr; map = map->base != nullptr ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->thunk != nullptr; ++entry) {
            if (matches(*entry)) {
                return entry;
            }
        }
    }
    return nullptr;
}

}  // namespace

const MessageMapEntry* find_message_entry(const MessageMap* map, UINT message) {
    return find_entry(map, [message](const MessageMapEntry& entry) {
        // Command rows are refused here, since matching on the message alone would let one
        // command's handler answer them all.
        return entry.message == message && message != WM_COMMAND;
    });
}

const MessageMapEntry* find_command_entry(const MessageMap* map, UINT id, UINT code) {
    return find_entry(map, [id, code](const MessageMapEntry& entry) {
        return entry.message == WM_COMMAND && entry.id == id && entry.code == code;
    });
}

}  // namespace plat::framework
