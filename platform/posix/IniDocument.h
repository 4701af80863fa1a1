// The text of an INI settings file in the form the program has always written it (through
// QSettings in its earlier versions): files written then read as before, and a rewrite puts down
// the same bytes those versions would have.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Sections of keys with values, all names and texts UTF-16. In the file, section and key names
// are escaped ('/' as '\', anything but ASCII letters, digits, '_', '-' and '.' as %XX or %UXXXX);
// values are UTF-8 with C-style escapes, quoted where they hold ';', ',' or '=' or begin or end
// with a space, and a comma outside quotes makes a list. A value beginning with '@' is typed
// ("@ByteArray(...)", "@Rect(...)", "@Invalid()"...), and "@@" stands for a text beginning with
// '@'. The section "General" holds the keys of no section. Sections and keys are written sorted
// by their UTF-16 code units, with an empty line between sections and '\n' after every line.
class IniDocument {
public:
    struct Element {
        enum class Kind {
            Text,    // a text, however it was written
            Invalid, // "@Invalid()": no value
            Typed,   // any other typed value, kept as written
        };
        Kind kind = Kind::Text;
        // The text; for a typed value its whole written form, "@Rect(1 2 3 4)" for instance.
        std::u16string text;
        friend bool operator==(const Element&, const Element&) = default;
    };
    struct Value {
        bool list = false; // a comma-separated list, of two elements or more
        std::vector<Element> elements;
        friend bool operator==(const Value&, const Value&) = default;
    };

    // The document the bytes hold, or nullopt when they are damaged: a section header without
    // its ']', or a line that is neither an entry, a section header nor a comment.
    static std::optional<IniDocument> parse(std::string_view bytes);
    // The file's bytes.
    std::string text() const;

    // The value of `key` in `section` ("" for the keys of no section); nullptr when there is none.
    const Value* find(std::u16string_view section, std::u16string_view key) const;
    // Creates the entry, or replaces its value, with one text.
    void setText(std::u16string_view section, std::u16string_view key, std::u16string text);

    friend bool operator==(const IniDocument&, const IniDocument&) = default;

private:
    // A key read from the file is a path: its section is what comes before the first '/'.
    void insert(std::u16string_view path, Value value);

    using Entries = std::map<std::u16string, Value, std::less<>>;
    std::map<std::u16string, Entries, std::less<>> sections_;
};

} // namespace platform
