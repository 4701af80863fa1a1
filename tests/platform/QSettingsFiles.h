// Settings files as QSettings wrote them in the program's earlier versions, byte for byte: the
// settings store must read them as those versions did and write the same bytes for the same
// entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace settings_files {

// The update reminder's entry for 2026-01-05, key and value encoded (each code plus 85), alone
// in a new file.
inline constexpr std::string_view ReminderDate =
    "[Settings]\n"
    "%99%CA%C7%B6%C9%BE%C4%C3=\302\207\302\205\302\207\302\213\302\202\302\205\302\206\302"
    "\202\302\205\302\212\n";

// What Entries() put in an empty file, through the store's write(application, section, key,
// value) in that order.
inline constexpr std::string_view ManyEntries =
    "[%General]\n"
    "key=in a section named General\n"
    "\n"
    "[Other]\n"
    "General=in another section\n"
    "\n"
    "[Settings]\n"
    "%00%01%02%03%04%05%06%07%08%09%0A%0B%0C%0D%0E%0F%10%11%12%13%14%15%16%17%18%19%1A%1B%1C%"
    "1D%1E%1F%20%21%22%23%24%25%26%27%28%29%2A%2B%2C-.%UF72F0123456789%3A%3B%3C%3D%3E%3F%40AB"
    "CDEFGHIJKLMNOPQRSTUVWXYZ%5B%UF75C%5D%5E_%60abcdefghijklmnopqrstuvwxyz%7B%7C%7D%7E%7F%80%"
    "81%82%83%84%85%86%87%88%89%8A%8B%8C%8D%8E%8F%90%91%92%93%94%95%96%97%98%99%9A%9B%9C%9D%9"
    "E%9F%A0%A1%A2%A3%A4%A5%A6%A7%A8%A9%AA%AB%AC%AD%AE%AF%B0%B1%B2%B3%B4%B5%B6%B7%B8%B9%BA%BB"
    "%BC%BD%BE%BF%C0%C1%C2%C3%C4%C5%C6%C7%C8%C9%CA%CB%CC%CD%CE%CF%D0%D1%D2%D3%D4%D5%D6%D7%D8%"
    "D9%DA%DB%DC%DD%DE%DF%E0%E1%E2%E3%E4%E5%E6%E7%E8%E9%EA%EB%EC%ED%EE%EF%F0%F1%F2%F3%F4%F5%F"
    "6%F7%F8%F9%FA%FB%FC%FD%FE%FF=\"@String(\\0\\x1\\x2\\x3\\x4\\x5\\x6\\a\\b\\t\\n\\v\\f\\r"
    "\\xe\\xf\\x10\\x11\\x12\\x13\\x14\\x15\\x16\\x17\\x18\\x19\\x1a\\x1b\\x1c\\x1d\\x1e\\x1f"
    " !\\\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\\\]^_`abcdefghijklmnopq"
    "rstuvwxyz{|}~\177\302\200\302\201\302\202\302\203\302\204\302\205\302\206\302\207\302"
    "\210\302\211\302\212\302\213\302\214\302\215\302\216\302\217\302\220\302\221\302\222\302"
    "\223\302\224\302\225\302\226\302\227\302\230\302\231\302\232\302\233\302\234\302\235\302"
    "\236\302\237\302\240\302\241\302\242\302\243\302\244\302\245\302\246\302\247\302\250\302"
    "\251\302\252\302\253\302\254\302\255\302\256\302\257\302\260\302\261\302\262\302\263\302"
    "\264\302\265\302\266\302\267\302\270\302\271\302\272\302\273\302\274\302\275\302\276\302"
    "\277\303\200\303\201\303\202\303\203\303\204\303\205\303\206\303\207\303\210\303\211\303"
    "\212\303\213\303\214\303\215\303\216\303\217\303\220\303\221\303\222\303\223\303\224\303"
    "\225\303\226\303\227\303\230\303\231\303\232\303\233\303\234\303\235\303\236\303\237\303"
    "\240\303\241\303\242\303\243\303\244\303\245\303\246\303\247\303\250\303\251\303\252\303"
    "\253\303\254\303\255\303\256\303\257\303\260\303\261\303\262\303\263\303\264\303\265\303"
    "\266\303\267\303\270\303\271\303\272\303\273\303\274\303\275\303\276\303\277)\"\n"
    "%40at=@@Variant(QString)\n"
    "Case=upper\n"
    "atat=@@@\n"
    "a%UF72Fb=slash\n"
    "a%UF75Cb=backslash\n"
    "case=lower\n"
    "crlf=\\r\\n\n"
    "empty=\n"
    "hexafter=@String(\\x1\\x31\\x66\\0\\x39)\n"
    "list=\"a,b\"\n"
    "quote=\\\"q\\\"\n"
    "sep=\"x;y=z\"\n"
    "spaces=\" leading and trailing \"\n";

// One entry as the store's write takes it; all three strings hold raw bytes, one per Latin-1 code,
// so a key or value may contain NUL, slashes, backslashes or any code up to 255.
struct Entry {
    // Section name written in brackets in the file; ManyEntries shows a section named General
    // stored as [%General].
    std::string section;
    // Key within its section; ManyEntries shows most bytes other than letters, digits and a few
    // marks percent-encoded, with a/b and a\b written as a%UF72Fb and a%UF75Cb.
    std::string key;
    // Value as raw bytes; ManyEntries shows control codes written as backslash escapes, and a
    // value starting with @ written with that @ doubled.
    std::string value;
};

// Builds the entries ManyEntries expects, in the order they are to be written; the expected file
// lists sections and keys in an order of its own, so its bytes do not follow this list. Pairs such
// as Case and case, or a section named General and a key named General, check that such names stay
// apart.
inline std::vector<Entry> Entries() {
    // Collects all 256 byte codes, 0 through 255, into one string that is both the key and the
    // value of the first entry.
    std::string every;
    for (int c = 0; c <= 255; ++c) {
        // Each code c becomes the one char whose byte value is c, so 255 gives the byte 0xFF.
        every += static_cast<char>(static_cast<unsigned char>(c));
    }
    // Each later entry carries one case the INI writer treats specially: slash and backslash in
    // keys, a leading @, padding spaces, comma, semicolon and equals, quotes, CR LF and an empty
    // value. The hexafter value is built in pieces because "\x011f" would be read as one hex
    // escape and a literal stops at a NUL: the split literal with length 3 gives 0x01, '1', 'f',
    // then a NUL and '9' follow, five bytes in all.
    return {
        {"Settings", every, every},
        {"Settings", "a/b", "slash"},
        {"Settings", "a\\b", "backslash"},
        {"Settings", "@at", "@Variant(QString)"},
        {"Settings", "atat", "@@"},
        {"Settings", "spaces", " leading and trailing "},
        {"Settings", "list", "a,b"},
        {"Settings", "sep", "x;y=z"},
        {"Settings", "quote", "\"q\""},
        {"Settings", "hexafter",
         std::string("\x01"
                     "1f",
                     3) +
             std::string(1, '\0') + "9"},
        {"Settings", "crlf", "\r\n"},
        {"Settings", "Case", "upper"},
        {"Settings", "case", "lower"},
        {"Settings", "empty", ""},
        {"Other", "General", "in another section"},
        {"General", "key", "in a section named General"},
    };
}

// A file of another program's values of several types (a rectangle, a list, bytes, a number, a
// flag, non-Latin-1 text, no value, a nested key) in three sections.
inline constexpr std::string_view OtherTypes = "[General]\n"
                                               "top=in General\n"
                                               "\n"
                                               "[Window]\n"
                                               "bytes=@ByteArray(\\0\\x7f\\x80\\xff)\n"
                                               "count=42\n"
                                               "empty=@Invalid()\n"
                                               "flag=true\n"
                                               "geometry=@Rect(10 20 300 400)\n"
                                               "nested\\deeper=nested\n"
                                               "recent=one, \"two, three\", @@four, \n"
                                               "text=caf\303\251 \342\202\254 \360\237\230\200\n"
                                               "\n"
                                               "[Zeta]\n"
                                               "last=z\n";

// OtherTypes after the reminder's entry for 2026-01-05 was written into it.
inline constexpr std::string_view OtherTypesWithReminderDate =
    "[General]\n"
    "top=in General\n"
    "\n"
    "[Settings]\n"
    "%99%CA%C7%B6%C9%BE%C4%C3=\302\207\302\205\302\207\302\213\302\202\302\205\302\206\302"
    "\202\302\205\302\212\n"
    "\n"
    "[Window]\n"
    "bytes=@ByteArray(\\0\\x7f\\x80\\xff)\n"
    "count=42\n"
    "empty=@Invalid()\n"
    "flag=true\n"
    "geometry=@Rect(10 20 300 400)\n"
    "nested\\deeper=nested\n"
    "recent=one, \"two, three\", @@four, \n"
    "text=caf\303\251 \342\202\254 \360\237\230\200\n"
    "\n"
    "[Zeta]\n"
    "last=z\n";

} // namespace settings_files
