/*
 * Answers ATK's attribute queries with null, the empty list, and reports the whole text as one
 * run.
 */
#include "platform/access/atk/atk_text_attributes.h"

namespace plat::access::atk {
namespace {

AtkAttributeSet* get_run_attributes(AtkText* text, gint offset, gint* start, gint* end) {
    const AccessibleNode* n = node_of(ATK_OBJECT(text));
    // A node that is gone counts as size -1, which no offset fits. The end itself is inside:
    // offset 5 in a text of 5 yields 0 to 5.
    const auto size = n ? static_cast<gint>(n->text.size()) : -1;
    const bool inside = offset >= 0 && offset <= size;
    *start = inside ? 0 : -1;
    *end = inside ? size : -1;
    return nullptr;
}

AtkAttributeSet* get_default_attributes(AtkText*) {
    return nullptr;
}

}  // namespace

void add_text_attributes(AtkTextIface* iface) {
    iface->get_run_attributes = get_run_attributes;
    iface->get_default_attributes = get_default_attributes;
}

}  // namespace plat::access::atk
