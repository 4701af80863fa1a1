#include "platform/posix/IniDocument.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr char16_t ReplacementCharacter = 0xFFFD;

bool isLineSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}
int octalDigit(char c) {
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool equalsIgnoringAsciiCase(std::string_view text, std::string_view lowercase) {
    if (text.size() != lowercase.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lowercase[i]) {
            return false;
        }
    }
    return true;
}

bool startsWith(std::u16string_view text, std::string_view ascii) {
    if (text.size() < ascii.size()) {
        return false;
    }
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        if (text[i] != static_cast<char16_t>(ascii[i])) {
            return false;
        }
    }
    return true;
}

std::u16string fromAscii(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// Appends UTF-8 bytes as UTF-16. A byte that begins no well-formed sequence (a stray or missing
// continuation byte, an overlong form, a surrogate, a code past U+10FFFF) becomes one U+FFFD.
void appendUtf8(std::string_view bytes, std::u16string& out) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        char32_t smallest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            smallest = 0x10000;
        }
        bool wellFormed = length != 0 && i + length <= bytes.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!wellFormed || code < smallest || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            out += ReplacementCharacter;
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
}

void appendCodePoint(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16 to UTF-8 one code unit at a time, so that escapes can come between the units: a high
// surrogate waits for its low half. A surrogate without its partner becomes U+FFFD; a high
// surrogate that ends the text is dropped.
class Utf8Encoder {
public:
    void put(char16_t unit, std::string& out) {
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (pendingHigh_ != 0) {
            const char16_t first = pendingHigh_;
            pendingHigh_ = 0;
            if (low) {
                appendCodePoint(0x10000 + ((char32_t{first} - 0xD800) << 10) + (unit - 0xDC00),
                                out);
                return;
            }
            appendCodePoint(ReplacementCharacter, out);
        }
        if (high) {
            pendingHigh_ = unit;
        } else {
            appendCodePoint(low ? ReplacementCharacter : unit, out);
        }
    }

private:
    char16_t pendingHigh_ = 0;
};

void appendHex(unsigned value, std::string& out, bool upper, std::size_t width) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    do {
        hex.insert(hex.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    if (hex.size() < width) {
        hex.insert(0, width - hex.size(), '0');
    }
    out += hex;
}

// ---- Names ----

// The hex number of a name escape, read as leniently as earlier versions did: white space around
// it, a '+' and a "0x" before it are allowed.
std::optional<char16_t> hexNumber(std::u16string_view digits) {
    const auto isSpace = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    while (!digits.empty() && isSpace(digits.front())) {
        digits.remove_prefix(1);
    }
    while (!digits.empty() && isSpace(digits.back())) {
        digits.remove_suffix(1);
    }
    if (!digits.empty() && digits.front() == u'+') {
        digits.remove_prefix(1);
    }
    if (digits.size() > 2 && digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X') &&
        hexDigit(digits[2]) >= 0) {
        digits.remove_prefix(2);
    }
    if (digits.empty()) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char16_t c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<char16_t>(value);
}

// A section or key name in the file: '/' as '\' (as %2F at the end), ASCII letters, digits, '_',
// '-' and '.' as they are, other Latin-1 codes as %XX, anything else as %UXXXX.
void appendEscapedName(std::u16string_view name, std::string& out) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c == u'/' && i + 1 == name.size()) {
            // A '\' right before the '=' would escape it: the entry would no longer read back.
            out += "%2F";
        } else if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                   (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.') {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            appendHex(c, out, true, 2);
        } else {
            out += "%U";
            appendHex(c, out, true, 4);
        }
    }
}

// Reads a name back; a '%' that begins no complete escape stands for itself.
std::u16string unescapedName(std::string_view bytes) {
    if (bytes.starts_with(ByteOrderMark)) {
        bytes.remove_prefix(ByteOrderMark.size());
    }
    std::u16string decoded;
    appendUtf8(bytes, decoded);
    std::u16string name;
    std::size_t i = 0;
    while (i < decoded.size()) {
        const char16_t c = decoded[i];
        if (c == u'\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i + 1 == decoded.size()) {
            name += c;
            ++i;
            continue;
        }
        std::size_t first = i + 1;
        std::size_t digits = 2;
        if (decoded[first] == u'U') {
            ++first;
            digits = 4;
        }
        const std::optional<char16_t> code =
            first + digits <= decoded.size()
                ? hexNumber(std::u16string_view(decoded).substr(first, digits))
                : std::nullopt;
        if (!code) {
            name += u'%';
            ++i;
            continue;
        }
        name += *code;
        i = first + digits;
    }
    return name;
}

// ---- Values ----

constexpr std::string_view ByteArrayPrefix = "@ByteArray(";
constexpr std::string_view StringPrefix = "@String(";
constexpr std::string_view VariantPrefix = "@Variant(";
constexpr std::string_view DateTimePrefix = "@DateTime(";

// How many arguments a typed value "@Name(a b c)" has: one for each space and each ')' after the
// opening parenthesis at `open`.
std::size_t argumentCount(std::u16string_view text, std::size_t open) {
    std::size_t count = 0;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        count += text[i] == u' ' || text[i] == u')' ? 1 : 0;
    }
    return count;
}

IniDocument::Element element(std::u16string text) {
    using Kind = IniDocument::Element::Kind;
    if (!text.empty() && text.front() == u'@') {
        if (text.back() == u')') {
            if (startsWith(text, StringPrefix)) {
                return {Kind::Text,
                        text.substr(StringPrefix.size(), text.size() - StringPrefix.size() - 1)};
            }
            if (startsWith(text, ByteArrayPrefix) || startsWith(text, VariantPrefix) ||
                startsWith(text, DateTimePrefix) ||
                (startsWith(text, "@Rect(") && argumentCount(text, 5) == 4) ||
                (startsWith(text, "@Size(") && argumentCount(text, 5) == 2) ||
                (startsWith(text, "@Point(") && argumentCount(text, 6) == 2)) {
                return {Kind::Typed, std::move(text)};
            }
            if (text == u"@Invalid()") {
                return {Kind::Invalid, std::move(text)};
            }
        }
        if (startsWith(text, "@@")) {
            return {Kind::Text, text.substr(1)};
        }
    }
    return {Kind::Text, std::move(text)};
}

// The written form of an element before escaping.
std::u16string writtenForm(const IniDocument::Element& element) {
    if (element.kind != IniDocument::Element::Kind::Text) {
        std::u16string text = element.text;
        if (startsWith(text, ByteArrayPrefix)) {
            // Bytes: a code past 255 has no place in them.
            std::replace_if(
                text.begin(), text.end(), [](char16_t c) { return c > 0xFF; }, u'?');
        }
        return text;
    }
    if (element.text.find(u'\0') != std::u16string::npos) {
        return fromAscii(StringPrefix) + element.text + u')';
    }
    if (!element.text.empty() && element.text.front() == u'@') {
        return u'@' + element.text;
    }
    return element.text;
}

// Reads the text after the '=' of an entry: escapes, quotes, and at a comma outside quotes a
// list. Unquoted blanks around the text and around list elements are dropped.
IniDocument::Value parseValue(std::string_view raw) {
    std::vector<std::u16string> done; // list elements before the current one
    bool list = false;
    std::u16string current;
    bool inQuotes = false;
    bool currentQuoted = false;
    bool decodedAny = false;
    // Blanks before this point in `current` were written as escapes or quoted: they stay.
    std::size_t keepUpTo = 0;
    bool trimEnd = true;
    std::size_t i = 0;

    const auto skipBlanks = [&] {
        while (i < raw.size() && isBlank(raw[i])) {
            ++i;
        }
        keepUpTo = current.size();
    };
    const auto dropTrailingBlanks = [&] {
        while (current.size() > keepUpTo && (current.back() == u' ' || current.back() == u'\t')) {
            current.pop_back();
        }
    };

    skipBlanks();
    while (i < raw.size()) {
        const char c = raw[i];
        if (c == '\\') {
            ++i;
            if (i == raw.size()) {
                trimEnd = false;
                break;
            }
            const char escape = raw[i++];
            const std::string_view simple = "abfnrtv\"?'\\";
            const std::string_view meaning = "\a\b\f\n\r\t\v\"?'\\";
            if (const auto at = simple.find(escape); at != std::string_view::npos) {
                current += static_cast<char16_t>(meaning[at]);
            } else if (escape == 'x' || octalDigit(escape) >= 0) {
                // \x takes every hex digit that follows, \N every octal digit; the code is kept
                // to 16 bits. A \x with no digit after it stands for nothing.
                const bool hex = escape == 'x';
                if (hex && (i == raw.size() || hexDigit(static_cast<unsigned char>(raw[i])) < 0)) {
                    if (i == raw.size()) {
                        trimEnd = false;
                        break;
                    }
                    keepUpTo = current.size();
                    continue;
                }
                std::uint16_t code = hex ? 0 : static_cast<std::uint16_t>(octalDigit(escape));
                while (i < raw.size()) {
                    const int digit =
                        hex ? hexDigit(static_cast<unsigned char>(raw[i])) : octalDigit(raw[i]);
                    if (digit < 0) {
                        break;
                    }
                    code = static_cast<std::uint16_t>(code * (hex ? 16 : 8) + digit);
                    ++i;
                }
                current += static_cast<char16_t>(code);
                if (i == raw.size()) {
                    trimEnd = false;
                    break;
                }
            } else if (escape == '\n' || escape == '\r') {
                // A line continued on the next: "\r\n" and "\n\r" count as one line end.
                if (i < raw.size() && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != escape) {
                    ++i;
                }
            }
            // Any other escaped character is dropped.
            keepUpTo = current.size();
            continue;
        }
        if (c == '"') {
            ++i;
            currentQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
            }
            continue;
        }
        if (c == ',' && !inQuotes) {
            if (!currentQuoted) {
                dropTrailingBlanks();
            }
            list = true;
            done.push_back(std::move(current));
            current.clear();
            currentQuoted = false;
            ++i;
            skipBlanks();
            continue;
        }
        std::size_t end = i + 1;
        while (end < raw.size() && raw[end] != '\\' && raw[end] != '"' && raw[end] != ',') {
            ++end;
        }
        std::string_view run = raw.substr(i, end - i);
        if (!decodedAny && run.starts_with(ByteOrderMark)) {
            run.remove_prefix(ByteOrderMark.size());
        }
        decodedAny = true;
        appendUtf8(run, current);
        i = end;
    }
    if (trimEnd && !currentQuoted) {
        dropTrailingBlanks();
    }

    IniDocument::Value value;
    value.list = list;
    for (std::u16string& text : done) {
        value.elements.push_back(element(std::move(text)));
    }
    value.elements.push_back(element(std::move(current)));
    return value;
}

// A text as written after '=': escapes for control codes, quotes and backslashes; UTF-8 for the
// rest, except in byte arrays and binary variants, which escape every code from 0x7F on. A code
// written as an escape makes a hex digit right after it an escape too, so that it cannot be read
// as part of the first.
void appendEscapedText(std::u16string_view text, std::string& out) {
    const bool utf8 = !(startsWith(text, ByteArrayPrefix) || startsWith(text, VariantPrefix) ||
                        startsWith(text, DateTimePrefix));
    const std::size_t start = out.size();
    bool needsQuotes = false;
    bool escapeHexDigit = false;
    Utf8Encoder encoder;
    for (const char16_t c : text) {
        if (c == u';' || c == u',' || c == u'=') {
            needsQuotes = true;
        }
        if (escapeHexDigit && hexDigit(c) >= 0) {
            out += "\\x";
            appendHex(c, out, false, 1);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            escapeHexDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += static_cast<char>(c);
            break;
        default:
            if (c <= 0x1F || (c >= 0x7F && !utf8)) {
                out += "\\x";
                appendHex(c, out, false, 1);
                escapeHexDigit = true;
            } else if (utf8) {
                encoder.put(c, out);
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    if (needsQuotes || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, 1, '"');
        out += '"';
    }
}

void appendValue(const IniDocument::Value& value, std::string& out) {
    if (!value.list) {
        appendEscapedText(writtenForm(value.elements.front()), out);
        return;
    }
    for (std::size_t i = 0; i < value.elements.size(); ++i) {
        if (i != 0) {
            out += ", ";
        }
        appendEscapedText(writtenForm(value.elements[i]), out);
    }
}

// ---- Lines ----

struct Line {
    std::size_t start = 0;
    std::size_t length = 0;
    std::size_t equals = std::string_view::npos; // the first '=' outside quotes
};

// The next line from `pos` on, without its leading white space, its comments and its end. A
// quoted text can span lines, and a backslash before a line end continues the line. Comments
// run from a ';' outside quotes to the end of the line. False at the end of the data.
bool nextLine(std::string_view data, std::size_t& pos, Line& line) {
    std::size_t start = pos;
    while (start < data.size() && isLineSpace(data[start])) {
        ++start;
    }
    std::size_t equals = std::string_view::npos;
    bool inQuotes = false;
    std::size_t i = start;
    while (i < data.size()) {
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && equals == std::string_view::npos) {
                equals = i - 1;
            }
        } else if (c == '\n' || c == '\r') {
            if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < data.size()) {
                const char escaped = data[i++];
                if (i < data.size() && ((escaped == '\n' && data[i] == '\r') ||
                                        (escaped == '\r' && data[i] == '\n'))) {
                    ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == start + 1) {
                // A comment line: skip it and the white space after it.
                while (i < data.size() && data[i] != '\n' && data[i] != '\r') {
                    ++i;
                }
                while (i < data.size() && isLineSpace(data[i])) {
                    ++i;
                }
                start = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    line = {start, i - start, equals};
    return i > start;
}

} // namespace

std::optional<IniDocument> IniDocument::parse(std::string_view data) {
    if (data.starts_with(ByteOrderMark)) {
        data.remove_prefix(ByteOrderMark.size());
    }
    bool damaged = false;
    // The entry lines of each section, keyed by the section's path prefix ("" or "name/"). A
    // section that appears twice goes on with the lines of its second appearance. Sections are
    // read in the order of their names, so that of two entries for the same path in different
    // sections the one in the later-sorting section wins.
    std::map<std::u16string, std::vector<Line>> sections;
    std::vector<Line>* current = &sections[u""];
    std::size_t pos = 0;
    Line line;
    while (nextLine(data, pos, line)) {
        const std::string_view text = data.substr(line.start, line.length);
        if (text.front() != '[') {
            current->push_back(line);
            continue;
        }
        std::size_t close = text.find(']');
        if (close == std::string_view::npos) {
            damaged = true;
            close = text.size();
        }
        const std::string_view name = trimmed(text.substr(1, close - 1));
        std::u16string prefix;
        if (!equalsIgnoringAsciiCase(name, "general")) {
            // "[%General]" is the section named General, as "[General]" holds the keys of none.
            prefix = equalsIgnoringAsciiCase(name, "%general") ? fromAscii(name.substr(1))
                                                               : unescapedName(name);
            prefix += u'/';
        }
        current = &sections[prefix];
    }

    IniDocument document;
    for (const auto& [prefix, lines] : sections) {
        for (const Line& entry : lines) {
            if (entry.equals == std::string_view::npos) {
                damaged = true;
                continue;
            }
            const std::string_view key =
                trimmed(data.substr(entry.start, entry.equals - entry.start));
            const std::string_view value =
                data.substr(entry.equals + 1, entry.start + entry.length - entry.equals - 1);
            document.insert(prefix + unescapedName(key), parseValue(value));
        }
    }
    if (damaged) {
        return std::nullopt;
    }
    return document;
}

std::string IniDocument::text() const {
    std::string out;
    for (const auto& [section, entries] : sections_) {
        if (entries.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += '\n';
        }
        std::string header;
        appendEscapedName(section, header);
        if (header.empty()) {
            out += "[General]";
        } else if (equalsIgnoringAsciiCase(header, "general")) {
            out += "[%General]";
        } else {
            out += '[' + header + ']';
        }
        out += '\n';
        for (const auto& [key, value] : entries) {
            appendEscapedName(key, out);
            out += '=';
            appendValue(value, out);
            out += '\n';
        }
    }
    return out;
}

const IniDocument::Value* IniDocument::find(std::u16string_view section,
                                            std::u16string_view key) const {
    const auto entries = sections_.find(section);
    if (entries == sections_.end()) {
        return nullptr;
    }
    const auto entry = entries->second.find(key);
    return entry == entries->second.end() ? nullptr : &entry->second;
}

void IniDocument::setText(std::u16string_view section, std::u16string_view key,
                          std::u16string text) {
    Value value;
    value.elements.push_back({Element::Kind::Text, std::move(text)});
    sections_[std::u16string(section)][std::u16string(key)] = std::move(value);
}

void IniDocument::insert(std::u16string_view path, Value value) {
    // A path can begin with '/' only in a file written by hand. Its empty first part would put
    // the entry in no section, and the rest, if it held another '/', would read back as a section
    // of its own: each rewrite would move the entry. Such a path means what it says without them.
    while (path.starts_with(u'/')) {
        path.remove_prefix(1);
    }
    const std::size_t slash = path.find(u'/');
    const std::u16string_view section =
        slash == std::u16string_view::npos ? std::u16string_view() : path.substr(0, slash);
    const std::u16string_view key =
        slash == std::u16string_view::npos ? path : path.substr(slash + 1);
    sections_[std::u16string(section)][std::u16string(key)] = std::move(value);
}

} // namespace platform
