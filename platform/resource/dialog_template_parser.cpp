/*
 * Turns the bytes of an extended dialog template into a DialogTemplate. The order of the reads is
 * the layout of the format, so statements cannot be swapped freely. One ByteReader is passed by
 * reference through the helpers, which all advance the same cursor. Fields are not checked one by
 * one: the reader keeps the first error, and finish returns it in place of the template.
 */
#include "platform/resource/dialog_template_parser.h"

#include <string>
#include <utility>

#include "platform/resource/byte_reader.h"

namespace plat::res {
namespace {

constexpr std::uint16_t kExtendedVersion = 1;
constexpr std::uint16_t kExtendedSignature = 0xFFFF;
constexpr std::uint32_t kDsSetFont = 0x40;

void read_header(ByteReader& reader, DialogTemplate& dialog) {
    dialog.help_id = reader.u32("help identifier");
    dialog.ex_style = reader.u32("extended style");
    dialog.style = reader.u32("style");
}

void read_font(ByteReader& reader, DialogTemplate& dialog) {
    dialog.point_size = reader.u16("font point size");
    dialog.weight = reader.u16("font weight");
    dialog.italic = reader.u8("font italic flag") != 0;
    dialog.charset = reader.u8("font character set");
    dialog.face = reader.string("font face");
}

DialogItem read_item(ByteReader& reader) {
    DialogItem item;
    // The previous item may end anywhere: after one that ends at offset 70, this one starts at 72.
    reader.align(4);
    item.help_id = reader.u32("control help identifier");
    item.ex_style = reader.u32("control extended style");
    item.style = reader.u32("control style");
    item.x = reader.i16("control x");
    item.y = reader.i16("control y");
    item.cx = reader.i16("control width");
    item.cy = reader.i16("control height");
    item.id = reader.u32("control identifier");
    // The stored units 0xFFFF 0x0080 give the ordinal 0x0080; other text is read up to its NUL.
    item.window_class = reader.name_or_ordinal("control class");
    item.text = reader.name_or_ordinal("control text");
    const std::uint16_t extra = reader.u16("control creation data size");
    const auto data = reader.bytes(extra, "control creation data");
    // Copied, because the span points into the caller's bytes and the item may outlive them. A
    // size of zero leaves the vector empty.
    item.creation_data.assign(data.begin(), data.end());
    return item;
}

}  // namespace

Result<DialogTemplate> parse_dialog_template(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes, "dialog template");
    const std::uint16_t version = reader.u16("version");
    const std::uint16_t signature = reader.u16("signature");
    // A truncated start reads as zeros; testing failed() first keeps the truncation message from
    // being replaced by this one.
    if (!reader.failed() && (version != kExtendedVersion || signature != kExtendedSignature)) {
        return Error{"dialog template: not an extended template (version " +
                     std::to_string(version) + ", signature " + std::to_string(signature) +
                     "; expected 1 and 65535)"};
    }

    DialogTemplate dialog;
    read_header(reader, dialog);
    const std::uint16_t count = reader.u16("control count");
    dialog.x = reader.i16("x");
    dialog.y = reader.i16("y");
    dialog.cx = reader.i16("width");
    dialog.cy = reader.i16("height");
    dialog.menu = reader.name_or_ordinal("menu");
    dialog.window_class = reader.name_or_ordinal("window class");
    dialog.caption = reader.string("caption");
    // Without this style bit the items follow at once, and reading a font would consume their
    // bytes.
    if (dialog.style & kDsSetFont) {
        read_font(reader, dialog);
    }
    // Stopping at the first error keeps a large count over short data from adding up to 65535
    // empty items. The incomplete item is dropped with the template.
    for (std::uint16_t i = 0; i < count && !reader.failed(); ++i) {
        dialog.items.push_back(read_item(reader));
    }
    return reader.finish(std::move(dialog));
}

}  // namespace plat::res
