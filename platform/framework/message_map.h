#pragma once

// Message maps: per-class tables that bind window messages and commands to handlers.
//
// Each entry holds a thunk generated for exactly one handler, with that handler's own signature,
// so no member-function pointer is ever converted to another type. A thunk receives the target as
// the framework's command-target base and recovers the handler's class with a checked
// dynamic_cast; the entry factories assert at compile time that the handler's class is the map's
// class or one of its bases, so the cast cannot fail for an object whose map holds the entry.
//
// A class's map names its base class's map; lookups search the class's own entries first, in
// table order, then the base's, up to the root.

#include <type_traits>

#include "platform/api/platform.h"

class CCmdTarget;

namespace plat::framework {

// Runs one handler with the raw message parameters and gives the message's result.
using Thunk = LRESULT (*)(CCmdTarget& target, WPARAM wparam, LPARAM lparam);

// One row of a map. For WM_COMMAND the row matches the notification code and the command or
// control identifier; for every other message it matches the message alone. The row with a null
// thunk ends a table.
struct MessageMapEntry {
    UINT message = 0;
    UINT code = 0;
    UINT id = 0;
    Thunk thunk = nullptr;
};

struct MessageMap {
    const MessageMap* (*base)() = nullptr;  // Null for the root of the hierarchy.
    const MessageMapEntry* entries = nullptr;
};

// The first row that matches, searching `map` and then its bases; null when none does.
const MessageMapEntry* find_message_entry(const MessageMap* map, UINT message);
const MessageMapEntry* find_command_entry(const MessageMap* map, UINT id, UINT code);

template <class M>
struct MemberTraits;
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
};

template <auto Handler>
using HandlerClass = typename MemberTraits<decltype(Handler)>::Class;

template <class Class>
Class& handler_object(CCmdTarget& target) {
    Class* object = dynamic_cast<Class*>(&target);
    // The entry factories guarantee the class relation; a miss is a broken invariant.
    if (object == nullptr) {
        __builtin_trap();
    }
    return *object;
}

// Adapters, one per handler shape. Each is instantiated only for handlers of its shape.
template <auto Handler>
requires std::is_same_v<decltype(Handler), void (HandlerClass<Handler>::*)()> LRESULT
call_no_arguments(CCmdTarget& target, WPARAM, LPARAM) {
    (handler_object<HandlerClass<Handler>>(target).*Handler)();
    return 0;
}

template <auto Handler>
requires std::is_same_v<decltype(Handler), void (HandlerClass<Handler>::*)(UINT, LPARAM)> LRESULT
call_sys_command(CCmdTarget& target, WPARAM wparam, LPARAM lparam) {
    (handler_object<HandlerClass<Handler>>(target).*Handler)(static_cast<UINT>(wparam), lparam);
    return 0;
}

template <auto Handler>
requires std::is_same_v<decltype(Handler), HCURSOR (HandlerClass<Handler>::*)()> LRESULT
call_returning_cursor(CCmdTarget& target, WPARAM, LPARAM) {
    HCURSOR cursor = (handler_object<HandlerClass<Handler>>(target).*Handler)();
    return reinterpret_cast<LRESULT>(cursor);
}

template <auto Handler>
requires std::is_same_v<decltype(Handler), LRESULT (HandlerClass<Handler>::*)(WPARAM, LPARAM)>
    LRESULT call_raw(CCmdTarget& target, WPARAM wparam, LPARAM lparam) {
    return (handler_object<HandlerClass<Handler>>(target).*Handler)(wparam, lparam);
}

template <class ThisClass, auto Handler>
constexpr void check_handler_class() {
    static_assert(std::is_base_of_v<HandlerClass<Handler>, ThisClass>,
                  "a message map entry's handler must belong to the map's class or a base");
}

template <class ThisClass, UINT Message, auto Handler>
constexpr MessageMapEntry no_argument_entry() {
    check_handler_class<ThisClass, Handler>();
    return {Message, 0, 0, &call_no_arguments<Handler>};
}

template <class ThisClass, auto Handler>
constexpr MessageMapEntry sys_command_entry() {
    check_handler_class<ThisClass, Handler>();
    return {WM_SYSCOMMAND, 0, 0, &call_sys_command<Handler>};
}

template <class ThisClass, UINT Message, auto Handler>
constexpr MessageMapEntry cursor_entry() {
    check_handler_class<ThisClass, Handler>();
    return {Message, 0, 0, &call_returning_cursor<Handler>};
}

template <class ThisClass, UINT Message, auto Handler>
constexpr MessageMapEntry raw_entry() {
    check_handler_class<ThisClass, Handler>();
    return {Message, 0, 0, &call_raw<Handler>};
}

template <class ThisClass, UINT Code, auto Handler>
constexpr MessageMapEntry command_entry(UINT id) {
    check_handler_class<ThisClass, Handler>();
    return {WM_COMMAND, Code, id, &call_no_arguments<Handler>};
}

}  // namespace plat::framework

// Marks a message handler in a class declaration; it expands to nothing.
#define afx_msg

// Declares a class's map inside its class body.
#define DECLARE_MESSAGE_MAP()                                        \
protected:                                                           \
    static const ::plat::framework::MessageMap* GetThisMessageMap(); \
    const ::plat::framework::MessageMap* GetMessageMap() const override;

// Defines a class's map: BEGIN_MESSAGE_MAP, the entries, END_MESSAGE_MAP. Inside, `ThisClass`
// names the class, so that the entry macros can name its handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                             \
    const ::plat::framework::MessageMap* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                                        \
    }                                                                      \
    const ::plat::framework::MessageMap* theClass::GetThisMessageMap() {   \
        using ThisClass = theClass;                                        \
        using TheBaseClass = baseClass;                                    \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>);         \
        static constexpr ::plat::framework::MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                                          \
    ::plat::framework::MessageMapEntry {}                                                          \
    }                                                                                              \
    ;                                                                                              \
    static constexpr ::plat::framework::MessageMap map{&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                                                   \
    }

// Window messages. Each names the handler the platform's convention gives it.
#define ON_WM_PAINT() \
    ::plat::framework::no_argument_entry<ThisClass, WM_PAINT, &ThisClass::OnPaint>(),
#define ON_WM_SYSCOMMAND() \
    ::plat::framework::sys_command_entry<ThisClass, &ThisClass::OnSysCommand>(),
#define ON_WM_QUERYDRAGICON() \
    ::plat::framework::cursor_entry<ThisClass, WM_QUERYDRAGICON, &ThisClass::OnQueryDragIcon>(),
// Any message, with a handler LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    ::plat::framework::raw_entry<ThisClass, message, memberFxn>(),

// Commands: from menus and accelerators, and the click notification of buttons.
#define ON_COMMAND(id, memberFxn) \
    ::plat::framework::command_entry<ThisClass, 0, memberFxn>(static_cast<UINT>(id)),
#define ON_BN_CLICKED(id, memberFxn) \
    ::plat::framework::command_entry<ThisClass, BN_CLICKED, memberFxn>(static_cast<UINT>(id)),
