#pragma once

// The root of every framework class that receives commands: windows and the application object.

#include "platform/framework/message_map.h"

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the handler that this object's map chain binds to the command `nID` with the
    // notification `nCode`. TRUE when a handler ran.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

protected:
    static const ::plat::framework::MessageMap* GetThisMessageMap();
    virtual const ::plat::framework::MessageMap* GetMessageMap() const;
};
