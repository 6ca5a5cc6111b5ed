/*
 * Reads a script line by line into a list of Commands and stops at the first mistake. For each
 * line that is not skipped, parse_script has match find the kSyntax row whose name the line begins
 * with, then calls that row's argument parser to check the rest and fill in the Command. A new
 * command therefore needs a row and a parser of the ArgumentParser shape. The views passed between
 * these functions point into the current line, so what a Command keeps is copied into a
 * std::string before the next line is read.
 */
#include "tools/automate/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/driver/desktop_settings.h"

namespace quorvane::automate {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trim_left(std::string_view text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    // The test for npos is needed because substr throws when the start lies past the end, as it
    // would for a text of blanks alone.
    return start == text.npos ? std::string_view() : text.substr(start);
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    // Trimming before each test keeps blanks at the end from adding an empty word: " a  b " gives
    // "a" and "b".
    for (text = trim_left(text); !text.empty(); text = trim_left(text)) {
        const std::size_t end = text.find_first_of(kBlanks);
        result.push_back(text.substr(0, end));
        text = end == text.npos ? std::string_view() : text.substr(end);
    }
    return result;
}

std::optional<int> control_id(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is checked too and
    // "12x" is refused. A number too large for int gives an error. "-1" is accepted here, and a
    // caller that wants no negatives must test for them.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Parses one command's arguments into `command`; gives what is wrong, or an empty text.
using ArgumentParser = std::string (*)(std::string_view rest, Command& command);

std::string no_arguments(std::string_view rest, Command&) {
    return words(rest).empty() ? "" : "takes no arguments";
}

std::string parse_key(std::string_view rest, Command& command) {
    const std::vector<std::string_view> chords = words(rest);
    if (chords.empty()) {
        return "needs at least one chord";
    }
    for (std::string_view text : chords) {
        std::optional<Chord> chord = parse_chord(text);
        if (!chord) {
            return "has an unknown chord '" + std::string(text) + "'";
        }
        // Chords are added as they are read; if a later one is wrong, parse_script drops the whole
        // Command.
        command.chords.push_back(*chord);
    }
    return "";
}

std::string parse_type(std::string_view rest, Command& command) {
    if (rest.empty()) {
        return "needs text";
    }
    // The text is kept as it stands, blanks included. Since match removes a single blank after the
    // name, "type  a" with two blanks types " a".
    command.text = std::string(rest);
    return "";
}

std::string parse_id(std::string_view rest, Command& command) {
    const std::vector<std::string_view> arguments = words(rest);
    // The count is tested first, so arguments[0] is not read when there are none.
    const std::optional<int> id = arguments.size() == 1 ? control_id(arguments[0]) : std::nullopt;
    if (!id) {
        return "needs one decimal control identifier";
    }
    command.id = *id;
    return "";
}

std::string parse_milliseconds(std::string_view rest, Command& command) {
    const std::vector<std::string_view> arguments = words(rest);
    const std::optional<int> ms = arguments.size() == 1 ? control_id(arguments[0]) : std::nullopt;
    if (!ms || *ms < 0) {
        return "needs one decimal number of milliseconds";
    }
    // The duration travels in the id field, where Session::step reads it for a Wait command.
    command.id = *ms;
    return "";
}

std::string parse_file(std::string_view rest, Command& command) {
    // Only blanks in front are removed, so a file name may contain blanks, and any at the end of
    // the line become part of it.
    const std::string_view file = trim_left(rest);
    if (file.empty()) {
        return "needs a file name";
    }
    command.text = std::string(file);
    return "";
}

// "NAME VALUE": contrast normal|high|high-dark, text-scale 0.5 to 3, cursor-size 8 to 256,
// cursor-theme NAME (a theme name, no path).
std::string parse_setting(std::string_view rest, Command& command) {
    constexpr std::array<std::pair<std::string_view, Setting>, 4> kNames{{
        {"contrast", Setting::Contrast},
        {"text-scale", Setting::TextScale},
        {"cursor-size", Setting::CursorSize},
        {"cursor-theme", Setting::CursorTheme},
    }};
    const std::vector<std::string_view> arguments = words(rest);
    // A wrong number of arguments is treated like an unknown name and gets the same message. The
    // count comes first, so the search can rely on arguments[0].
    const auto known =
        arguments.size() == 2
            ? std::find_if(kNames.begin(), kNames.end(),
                           [&](const auto& entry) { return entry.first == arguments[0]; })
            : kNames.end();
    if (known == kNames.end()) {
        return "needs a setting (contrast, text-scale, cursor-size, cursor-theme) and a value";
    }
    const std::string_view value = arguments[1];
    plat::driver::DesktopSettings probe;
    bool valid = false;
    switch (known->second) {
        case Setting::Contrast:
            valid = plat::driver::contrast_from_name(value).has_value();
            break;
        case Setting::TextScale: {
            double scale = 0.0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), scale);
            // The whole value must be used up, so "1.5x" fails. from_chars also reads "inf" and
            // "nan", and the two comparisons refuse both.
            valid = error == std::errc() && end == value.data() + value.size() &&
                    scale >= plat::driver::DesktopSettings::kMinTextScale &&
                    scale <= plat::driver::DesktopSettings::kMaxTextScale;
            break;
        }
        case Setting::CursorSize: {
            const std::optional<int> size = control_id(value);
            valid = size && *size >= plat::driver::DesktopSettings::kMinCursorSize &&
                    *size <= plat::driver::DesktopSettings::kMaxCursorSize;
            break;
        }
        case Setting::CursorTheme:
            probe.cursor_theme = std::string(value);
            // A theme name is accepted only if normalized gives it back unchanged.
            valid = plat::driver::normalized(probe).cursor_theme == value;
            break;
    }
    if (!valid) {
        return "has an invalid value '" + std::string(value) + "' for " + std::string(known->first);
    }
    // The value stays text, and with_setting in session.cpp converts it again when the command
    // runs. Both places must read a value the same way, because the second conversion does not
    // report errors.
    command.setting = known->second;
    command.text = std::string(value);
    return "";
}

struct Syntax {
    std::string_view name;  // The command, with the first argument for "print".
    CommandKind kind;
    ArgumentParser arguments;
};

// match takes the first row that fits. No name here is the beginning, in whole words, of another;
// a row such as "print" would hide the longer names after it and would have to stand last.
constexpr std::array<Syntax, 23> kSyntax{{
    {"key", CommandKind::Key, parse_key},
    {"type", CommandKind::Type, parse_type},
    {"click", CommandKind::Click, parse_id},
    {"rclick", CommandKind::RClick, parse_id},
    {"dblclick", CommandKind::DblClick, parse_id},
    {"wait", CommandKind::Wait, parse_milliseconds},
    {"sysmenu", CommandKind::SysMenu, no_arguments},
    {"close", CommandKind::Close, no_arguments},
    {"print text", CommandKind::PrintText, parse_id},
    {"print focus", CommandKind::PrintFocus, no_arguments},
    {"print active", CommandKind::PrintActive, no_arguments},
    {"print windows", CommandKind::PrintWindows, no_arguments},
    {"print disabled", CommandKind::PrintDisabled, no_arguments},
    {"print menu", CommandKind::PrintMenu, no_arguments},
    {"print rect", CommandKind::PrintRect, parse_id},
    {"print workarea", CommandKind::PrintWorkArea, no_arguments},
    {"print help", CommandKind::PrintHelp, no_arguments},
    {"print caret", CommandKind::PrintCaret, no_arguments},
    {"print selection", CommandKind::PrintSelection, parse_id},
    {"print a11y", CommandKind::PrintA11y, no_arguments},
    {"shot", CommandKind::Shot, parse_file},
    {"set", CommandKind::Set, parse_setting},
    {"print settings", CommandKind::PrintSettings, no_arguments},
}};

// The syntax whose name the line begins with, followed by a blank or the end; and the rest of the
// line after the name and one blank.
std::optional<std::pair<const Syntax*, std::string_view>> match(std::string_view line) {
    for (const Syntax& syntax : kSyntax) {
        const std::vector<std::string_view> name_words = words(syntax.name);
        std::string_view rest = line;
        bool matches = true;
        // The name is compared word by word, so "print   text 5" matches whatever the number of
        // blanks between the words.
        for (std::string_view word : name_words) {
            rest = trim_left(rest);
            // The character after the word must be a blank or the end of the line, so "keys" is
            // not taken for "key".
            if (rest.substr(0, word.size()) != word ||
                (rest.size() > word.size() && kBlanks.find(rest[word.size()]) == rest.npos)) {
                matches = false;
                break;
            }
            rest.remove_prefix(word.size());
        }
        if (matches) {
            // A rest that is not empty begins with the blank checked above, and dropping it turns
            // " 12" of "print text 12" into "12". The pointer stays valid after the return because
            // kSyntax has static storage.
            return std::pair{&syntax, rest.empty() ? rest : rest.substr(1)};
        }
    }
    return std::nullopt;
}

}  // namespace

plat::Result<std::vector<Command>> parse_script(std::istream& input) {
    std::vector<Command> commands;
    std::string line;
    // The number goes up in the loop header, so skipped lines count too and messages give the line
    // as an editor shows it.
    for (int number = 1; std::getline(input, line); ++number) {
        // getline leaves the "\r" of a CRLF ending in place, and it would otherwise become part of
        // the last word.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string_view content = trim_left(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        const auto matched = match(content);
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!matched) {
            const std::vector<std::string_view> given = words(content);
            std::string name(given.front());
            // Commands that begin with "print" have two-word names, so the message quotes the
            // second word as well: "print foo" rather than only "print".
            if (name == "print" && given.size() > 1) {
                name += " " + std::string(given[1]);
            }
            return plat::Error{where + "unknown command '" + name + "'"};
        }
        Command command;
        command.kind = matched->first->kind;
        command.line = number;
        if (std::string wrong = matched->first->arguments(matched->second, command);
            !wrong.empty()) {
            return plat::Error{where + std::string(matched->first->name) + " " + wrong};
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

}  // namespace quorvane::automate
