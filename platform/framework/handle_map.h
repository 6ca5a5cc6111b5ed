#pragma once

// The framework's tables from window handles to CWnd objects.

#include <memory>
#include <unordered_map>

#include "platform/api/platform.h"

class CWnd;

namespace plat::framework {

class HandleMap {
public:
    static HandleMap& instance();

    CWnd* permanent(HWND hwnd) const;
    // False when the handle already has a permanent object.
    bool bind(HWND hwnd, CWnd* object);
    void unbind(HWND hwnd);

    // The temporary object for a live window without a permanent one, made on first use.
    // Temporaries of windows that no longer exist are reclaimed when a new one is made.
    CWnd* temporary(HWND hwnd);

    // Drops every temporary; the framework's state ends with the program.
    void clear_temporaries() { temporaries_.clear(); }

private:
    std::unordered_map<HWND, CWnd*> permanent_;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporaries_;
};

// The message that the framework's window procedure is handling now, for CWnd::Default. Each
// window procedure call saves the previous one and restores it when it returns, so nested
// sends keep their own.
class CurrentMessage {
public:
    explicit CurrentMessage(const MSG& message);
    ~CurrentMessage();
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;

    static const MSG* get();

private:
    MSG message_;
    const MSG* previous_;
};

}  // namespace plat::framework
