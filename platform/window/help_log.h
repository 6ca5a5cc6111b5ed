#pragma once

#include <string>
#include <vector>

#include "platform/api/types.h"

namespace plat::window {

// The help requests the program has made. This platform has no help viewer, so WinHelp records
// each request here and fails; the automation runner and the tests read them. Each desktop keeps
// its own log.
struct HelpRequest {
    HWND owner = nullptr;
    std::string file;  // Code page 932, as passed.
    UINT command = 0;
    ULONG_PTR data = 0;
};

class HelpLog {
public:
    void record(HelpRequest request) { requests_.push_back(std::move(request)); }
    const std::vector<HelpRequest>& requests() const { return requests_; }
    void clear() { requests_.clear(); }

private:
    std::vector<HelpRequest> requests_;
};

}  // namespace plat::window
