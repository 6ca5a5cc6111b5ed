/*
 * Keeps the requests in one function-local static vector, created on first use, which record,
 * requests and clear all reach through log().
 */
#include "platform/window/help_log.h"

namespace plat::window {
namespace {

std::vector<HelpRequest>& log() {
    static std::vector<HelpRequest> requests;
    return requests;
}

}  // namespace

void HelpLog::record(HelpRequest request) {
    log().push_back(std::move(request));
}

const std::vector<HelpRequest>& HelpLog::requests() {
    return log();
}

void HelpLog::clear() {
    log().clear();
}

}  // namespace plat::window
