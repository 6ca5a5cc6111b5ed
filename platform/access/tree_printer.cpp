/*
 * Walks the nodes in stored order, which reads as an outline because take_snapshot adds a window's
 * controls or items right after the window itself.
 */
#include "platform/access/tree_printer.h"

#include "platform/text/unicode.h"

namespace plat::access {

std::string print_tree(const Snapshot& snapshot) {
    std::string out;
    for (std::size_t i = 0; i < snapshot.nodes.size(); ++i) {
        const AccessibleNode& node = snapshot.nodes[i];
        out.append(2 * snapshot.depth_of(i), ' ');
        out += role_name(node.role);
        out += " \"" + node.name + "\"";
        for (const State state : kAllStates) {
            if (node.states.has(state)) {
                out += ' ';
                out += state_name(state);
            }
        }
        if (node.role == ControlRole::Text) {
            out += " text \"" + text::utf32_to_utf8(node.text) + "\"";
        }
        if (node.labelled_by) {
            // The relation holds an id, not an index, so it is looked up; if the snapshot has no
            // such node, the part is left out.
            if (const AccessibleNode* label = snapshot.find(*node.labelled_by)) {
                out += " labelled-by \"" + label->name + "\"";
            }
        }
        out += '\n';
    }
    return out;
}

}  // namespace plat::access
