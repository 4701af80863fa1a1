/*
 * Tests the INI text format through parse, find, setText and text(). The helpers build the Value
 * that find is expected to return: one Text element, one element of a given kind, or a list.
 * printable turns bytes into ASCII so that failure messages stay readable. The tests check that
 * files QSettings wrote come back byte for byte, and how quoted, escaped, typed and list values
 * read. They also check that every text written reads back as itself, how section and key names
 * map to the file, and which damaged texts are refused.
 */
#include "platform/posix/IniDocument.h"
#include "tests/platform/QSettingsFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::IniDocument;
using Kind = IniDocument::Element::Kind;

namespace {

// A value with one Text element, its first field false because it is no list: what a plain `k=...`
// line reads back as.
IniDocument::Value text(std::u16string value) {
    return {false, {{Kind::Text, std::move(value)}}};
}
// Like text, but with the element kind given, for values such as @Invalid() or @Rect(...) that are
// kept as written.
IniDocument::Value typed(Kind kind, std::u16string value) {
    return {false, {{kind, std::move(value)}}};
}
// A value flagged as a list, each string one Text element in order; an empty vector gives a list
// with no elements.
IniDocument::Value list(std::vector<std::u16string> values) {
    IniDocument::Value value{true, {}};
    for (std::u16string& element : values) {
        value.elements.push_back({Kind::Text, std::move(element)});
    }
    return value;
}

// Keeps printable ASCII from 0x20 to 0x7E and writes every other byte as two lowercase hex digits
// in angle brackets, so bytes that are not UTF-8 still show in gtest messages.
std::string printable(std::string_view bytes) {
    std::string result;
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x20 && code < 0x7F) {
            result += c;
        } else {
            static const char digits[] = "0123456789abcdef";
            result += "<";
            // High nibble then low nibble: byte 0xC3 (195) gives digits[12] = 'c' and digits[3] =
            // '3', so it appears as <c3>.
            result += digits[code / 16];
            result += digits[code % 16];
            result += ">";
        }
    }
    return result;
}

TEST(IniDocument, RewritesFilesWrittenByQSettingsByteForByte) {
    for (const std::string_view file :
         {settings_files::ReminderDate, settings_files::ManyEntries, settings_files::OtherTypes,
          settings_files::OtherTypesWithReminderDate}) {
        const auto document = IniDocument::parse(file);
        ASSERT_TRUE(document) << printable(file);
        // text() must reproduce the parsed bytes exactly, blank lines, section order and escapes
        // included.
        EXPECT_EQ(document->text(), file);
    }

    auto document = IniDocument::parse(settings_files::OtherTypes);
    ASSERT_TRUE(document);
    document->setText(u"Settings", u"\u0099\u00CA\u00C7\u00B6\u00C9\u00BE\u00C4\u00C3",
                      u"\u0087\u0085\u0087\u008B\u0082\u0085\u0086\u0082\u0085\u008A");
    // One entry set on the OtherTypes file must give exactly the stored file with that entry, so
    // setText places the key as QSettings did and leaves every other line unchanged.
    EXPECT_EQ(document->text(), settings_files::OtherTypesWithReminderDate);
}

struct ReadCase {
    // The value that find must return for these bytes.
    std::string written; // after "k="
    IniDocument::Value value;
};

TEST(IniDocument, ReadsValuesAsWritten) {
    // Blanks around unquoted text are dropped, ';' starts a trailing comment, an unknown escape
    // like \q vanishes, and a byte that is not UTF-8 becomes U+FFFD. A comma outside quotes makes
    // a list, and @@ stands for one '@'. A @Rect with too few numbers or an unknown @ type stays
    // plain text.
    const std::vector<ReadCase> cases = {
        {"plain", text(u"plain")},
        {"  unquoted blanks go  ", text(u"unquoted blanks go")},
        {"\" quoted blanks stay \"", text(u" quoted blanks stay ")},
        {"a\\tb\\n\\\"\\\\", text(u"a\tb\n\"\\")},
        {"\\x41\\x42c", text(u"A\u042C")}, // a hex escape takes every hex digit after it
        {"\\101\\0", text(std::u16string(u"A\0", 2))},
        {"\\x1\\x31", text(u"\u00011")},
        {"dropped\\q", text(u"dropped")},
        {"a\\\n b", text(u"a b")}, // a line continued after a backslash
        {"x ; comment", text(u"x")},
        {"caf\303\251 \342\202\254", text(u"caf\u00E9 \u20AC")},
        {"\303 \377", text(u"\uFFFD \uFFFD")}, // not UTF-8
        {"\"a,b\"", text(u"a,b")},
        {"a, b ,c", list({u"a", u"b", u"c"})},
        {"one, \"two, three\", @@four, ", list({u"one", u"two, three", u"@four", u""})},
        {"@@at", text(u"@at")},
        {"@String(\\0x)", text(std::u16string(u"\0x", 2))},
        {"@Invalid()", typed(Kind::Invalid, u"@Invalid()")},
        {"@Rect(1 2 3 4)", typed(Kind::Typed, u"@Rect(1 2 3 4)")},
        {"@Rect(1 2)", text(u"@Rect(1 2)")}, // no rectangle: plain text
        {"@ByteArray(\\x80)", typed(Kind::Typed, u"@ByteArray(\u0080)")},
        {"@Unknown(x)", text(u"@Unknown(x)")},
    };
    for (const ReadCase& row : cases) {
        // Each case is the only key of section S, ended by a newline so that the value ends with
        // the line.
        const auto document = IniDocument::parse("[S]\nk=" + row.written + "\n");
        ASSERT_TRUE(document) << row.written;
        const IniDocument::Value* value = document->find(u"S", u"k");
        ASSERT_NE(value, nullptr) << row.written;
        EXPECT_EQ(*value, row.value) << row.written;
    }
}

struct WriteCase {
    std::u16string text;
    std::string written; // after "k="
};

TEST(IniDocument, WritesTextsSoThatTheyReadBack) {
    // Blanks at either end, a comma, ';' or '=' make the text quoted, and a leading '@' is
    // doubled. Control codes are escaped; 'a' after U+0001 becomes \x61, because a hex escape
    // takes every hex digit after it. A text holding U+0000 is wrapped as @String(...), and its
    // '1' after \0 is written as \x31 so that it is not read as a further octal digit. Everything
    // beyond ASCII is written as UTF-8.
    const std::vector<WriteCase> cases = {
        {u"", ""},
        {u"plain", "plain"},
        {u" padded ", "\" padded \""},
        {u"a,b", "\"a,b\""},
        {u"x;y=z", "\"x;y=z\""},
        {u"@at", "@@at"},
        {u"\"\\", "\\\"\\\\"},
        {u"\t\r\n\u0001a", "\\t\\r\\n\\x1\\x61"},
        {std::u16string(u"\0"
                        u"1",
                        2),
         "@String(\\0\\x31)"},
        {u"\u0080\u00E9\u00FF", "\302\200\303\251\303\277"},
        {u"\u20AC \U0001F600", "\342\202\254 \360\237\230\200"},
    };
    for (const WriteCase& row : cases) {
        IniDocument document;
        // A fresh document gets section S from setText; the file must be just that section, and
        // parsing it back must give the same single Text value.
        document.setText(u"S", u"k", row.text);
        const std::string file = document.text();
        EXPECT_EQ(file, "[S]\nk=" + row.written + "\n") << printable(row.written);
        const auto back = IniDocument::parse(file);
        ASSERT_TRUE(back);
        ASSERT_NE(back->find(u"S", u"k"), nullptr);
        EXPECT_EQ(*back->find(u"S", u"k"), text(row.text)) << printable(row.written);
    }
}

TEST(IniDocument, NamesMapBetweenFileAndSections) {
    struct Case {
        std::string file;
        std::u16string section;
        std::u16string key;
    };
    // The unnamed section is [General] in any letter case, so a section really named General is
    // written [%General]. Names are percent-decoded, and %U with four hex digits gives one UTF-16
    // code unit. A '%' without a valid code stays literal, and a backslash becomes '/', so [a\b]
    // holds key b/k of section a.
    const std::vector<Case> cases = {
        {"k=v", u"", u"k"},
        {"[General]\nk=v", u"", u"k"},
        {"[general]\nk=v", u"", u"k"},
        {"[%General]\nk=v", u"General", u"k"},
        {"[ Spaced ]\n k =v", u"Spaced", u"k"},
        {"[a%20b]\n%41%UF72F=v", u"a b", u"A\uF72F"},
        {"[S]\n50%=v", u"S", u"50%"},
        {"[S]\n%zz%4=v", u"S", u"%zz%4"},
        {"[S]\na\\b=v", u"S", u"a/b"},
        {"[a\\b]\nk=v", u"a", u"b/k"},
        {"Other\\k=v", u"Other", u"k"},
        {"[S]\r\nk=v\r\n", u"S", u"k"},
        {"; comment\n\n[S]\n; comment\nk=v", u"S", u"k"},
    };
    for (const Case& row : cases) {
        const auto document = IniDocument::parse(row.file);
        ASSERT_TRUE(document) << row.file;
        EXPECT_NE(document->find(row.section, row.key), nullptr) << row.file;
    }

    // Written back, the unnamed section becomes [General], a space in a section becomes %20 and a
    // slash in a key becomes a backslash; sections are separated by a blank line.
    IniDocument document;
    document.setText(u"", u"top", u"v");
    document.setText(u"General", u"k", u"v");
    document.setText(u"a b", u"x/y", u"v");
    EXPECT_EQ(document.text(), "[General]\ntop=v\n\n[%General]\nk=v\n\n[a%20b]\nx\\y=v\n");
}

TEST(IniDocument, KeysWithASlashAtEitherEndReadBackAfterARewrite) {
    // QSettings moved a key beginning with '/' to another section on every rewrite, and wrote one
    // ending with '/' so that its '=' was escaped.
    const auto document = IniDocument::parse("\\lead\\x=w\n[S]\nend/=v\n");
    ASSERT_TRUE(document);
    // The leading backslash on a top-level key names section lead, and the trailing slash stays
    // part of key end/.
    EXPECT_NE(document->find(u"lead", u"x"), nullptr);
    EXPECT_NE(document->find(u"S", u"end/"), nullptr);
    // The slash ending end/ is written as %2F, and section lead follows S in the rewritten text.
    EXPECT_EQ(document->text(), "[S]\nend%2F=v\n\n[lead]\nx=w\n");
    // Parsing the output gives an equal document, so a second rewrite changes nothing.
    EXPECT_EQ(IniDocument::parse(document->text()), document);
}

TEST(IniDocument, DamagedTextIsRefused) {
    // Refused: an unclosed section header anywhere, a line without '=' inside or before a section,
    // and a quote left open at the end of the text.
    for (const char* damaged : {"[Settings\nk=v\n", "[S]\ngarbage\n", "garbage\n[S]\nk=v\n",
                                "[S]\nk=v\n[T\n", "\"unterminated = quote\n"}) {
        EXPECT_EQ(IniDocument::parse(damaged), std::nullopt) << damaged;
    }
    // Accepted: empty text, blank lines, a lone comment, an empty section, and a quoted value that
    // runs over a newline.
    for (const char* fine : {"", "\n\n", "; only a comment\n", "[S]\n", "k=\"two\nlines\"\n"}) {
        EXPECT_NE(IniDocument::parse(fine), std::nullopt) << fine;
    }
}

} // namespace
