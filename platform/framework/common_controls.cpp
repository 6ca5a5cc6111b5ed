// The common-controls library's start-up. The three control classes that templates use here are
// the platform's own and always registered, so a request only has to be well formed.

#include "platform/api/platform.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* request) {
    return request != nullptr && request->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}
