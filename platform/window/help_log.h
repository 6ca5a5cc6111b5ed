#pragma once

#include <string>
#include <vector>

#include "platform/api/types.h"

namespace plat::window {

// The help requests the program has made. This platform has no help viewer, so WinHelp records
// each request here and fails; the automation runner and the tests read them.
struct HelpRequest {
    HWND owner = nullptr;
    std::string file;  // Code page 932, as passed.
    UINT command = 0;
    ULONG_PTR data = 0;
};

class HelpLog {
public:
    static void record(HelpRequest request);
    static const std::vector<HelpRequest>& requests();
    static void clear();
};

}  // namespace plat::window
