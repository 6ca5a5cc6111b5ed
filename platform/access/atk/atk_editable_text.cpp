#include "platform/access/atk/atk_editable_text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/access/atk/atk_objects.h"

namespace plat::access::atk {
namespace {

constexpr std::size_t kTextEnd = static_cast<std::size_t>(-1);

// The caller's string: `length` bytes, or up to its NUL when that comes first or `length` is
// negative, as a GTK entry reads it; none when it is null or not UTF-8.
std::optional<std::string_view> string_of(const gchar* string, gint length) {
    if (!string) {
        return std::nullopt;
    }
    const std::size_t size =
        length < 0 ? std::strlen(string) : strnlen(string, static_cast<std::size_t>(length));
    if (!g_utf8_validate(string, static_cast<gssize>(size), nullptr)) {
        return std::nullopt;
    }
    return std::string_view(string, size);
}

// A position that arrives from outside: past the text's end, or negative, it is the text's end.
std::size_t position_of(gint position) {
    return position < 0 ? kTextEnd : static_cast<std::size_t>(position);
}

struct Range {
    std::size_t from = 0;
    std::size_t to = 0;  // >= from.
};

// A range that arrives from outside, as GTK takes it: an end below 0 is the text's end, a start
// below 0 the text's start, and a start after the end makes the range empty.
Range range_of(gint start, gint end) {
    const std::size_t to = end < 0 ? kTextEnd : static_cast<std::size_t>(end);
    const std::size_t from = start < 0 ? 0 : static_cast<std::size_t>(start);
    return {std::min(from, to), to};
}

void set_text_contents(AtkEditableText* text, const gchar* contents) {
    ProgramSide* program = program_of(ATK_OBJECT(text));
    const std::optional<std::string_view> utf8 = string_of(contents ? contents : "", -1);
    if (program && utf8) {
        program->replace_text(id_of(ATK_OBJECT(text)), 0, kTextEnd, std::string(*utf8));
    }
}

void insert_text(AtkEditableText* text, const gchar* string, gint length, gint* position) {
    ProgramSide* program = program_of(ATK_OBJECT(text));
    const std::optional<std::string_view> utf8 = string_of(string, length);
    if (!program || !utf8 || !position) {
        return;
    }
    const NodeId id = id_of(ATK_OBJECT(text));
    const std::size_t at = position_of(*position);
    if (program->replace_text(id, at, at, std::string(*utf8))) {
        // Typing leaves the caret after what the field took, which the field's limit may have
        // cut short.
        if (const AccessibleNode* node = program->snapshot().find(id)) {
            *position = static_cast<gint>(node->caret);
        }
    }
}

void delete_text(AtkEditableText* text, gint start, gint end) {
    ProgramSide* program = program_of(ATK_OBJECT(text));
    const Range range = range_of(start, end);
    if (program && range.from < range.to) {
        program->replace_text(id_of(ATK_OBJECT(text)), range.from, range.to, "");
    }
}

void run_clipboard(AtkEditableText* text, ClipboardCommand command, gint start, gint end) {
    ProgramSide* program = program_of(ATK_OBJECT(text));
    const Range range = range_of(start, end);
    if (program) {
        program->clipboard(id_of(ATK_OBJECT(text)), command, range.from, range.to);
    }
}

void copy_text(AtkEditableText* text, gint start, gint end) {
    run_clipboard(text, ClipboardCommand::Copy, start, end);
}

void cut_text(AtkEditableText* text, gint start, gint end) {
    run_clipboard(text, ClipboardCommand::Cut, start, end);
}

void paste_text(AtkEditableText* text, gint position) {
    ProgramSide* program = program_of(ATK_OBJECT(text));
    const std::size_t at = position_of(position);
    if (program) {
        program->clipboard(id_of(ATK_OBJECT(text)), ClipboardCommand::Paste, at, at);
    }
}

}  // namespace

void editable_text_init(gpointer interface, gpointer) {
    auto* iface = static_cast<AtkEditableTextIface*>(interface);
    iface->set_text_contents = set_text_contents;
    iface->insert_text = insert_text;
    iface->delete_text = delete_text;
    iface->copy_text = copy_text;
    iface->cut_text = cut_text;
    iface->paste_text = paste_text;
}

}  // namespace plat::access::atk
