#include "platform/access/atk/atk_log_filter.h"

#include <glib.h>

namespace plat::access::atk {
namespace {

constexpr const char* kAtkDomain = "Atk";
// The whole message, so that the entry point's other checks (a null object) still show.
constexpr const char* kClientRangeCheck =
    "atk_text_get_range_extents: assertion 'start_offset >= 0 && start_offset < end_offset' "
    "failed";

void filter(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
    if (message && g_str_equal(message, kClientRangeCheck)) {
        return;
    }
    g_log_default_handler(domain, level, message, nullptr);
}

}  // namespace

void install_atk_log_filter() {
    g_log_set_handler(kAtkDomain, G_LOG_LEVEL_CRITICAL, filter, nullptr);
}

}  // namespace plat::access::atk
