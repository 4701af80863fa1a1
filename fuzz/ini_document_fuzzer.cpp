// The settings file's text, as anything could have been put in the file: reading never fails on
// it, a text the store wrote reads back as the same document, and an entry the store sets reads
// back exactly, whatever else the file holds. The input is one byte with the length of the
// entry's key, the key, one byte with the length of its value, the value, then the file.
#include "fuzz/FuzzCheck.h"
#include "platform/posix/IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using platform::IniDocument;

namespace {

std::string_view take(std::string_view& input) {
    if (input.empty()) {
        return {};
    }
    const std::size_t size = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    const std::string_view part = input.substr(0, size);
    input.remove_prefix(part.size());
    return part;
}

// Latin-1 bytes as the store names keys: '/' and '\' become U+F72F and U+F75C.
std::u16string latin1(std::string_view bytes, bool name) {
    std::u16string text;
    for (const char c : bytes) {
        const auto code = static_cast<unsigned char>(c);
        text += static_cast<char16_t>(name && (c == '/' || c == '\\') ? 0xF700 + code : code);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::u16string key = latin1(take(input), true);
    const std::u16string value = latin1(take(input), false);
    if (key.empty()) {
        key = u"key";
    }

    auto document = IniDocument::parse(input);
    if (!document) {
        document.emplace(); // the store refuses a damaged file; an oversized one it replaces
    } else {
        const auto written = IniDocument::parse(document->text());
        FUZZ_CHECK(written.has_value());
        const auto again = IniDocument::parse(written->text());
        FUZZ_CHECK(again == written);
    }

    document->setText(u"Settings", key, value);
    const auto back = IniDocument::parse(document->text());
    FUZZ_CHECK(back.has_value());
    const IniDocument::Value* entry = back->find(u"Settings", key);
    FUZZ_CHECK(entry != nullptr && !entry->list && entry->elements.size() == 1);
    FUZZ_CHECK(entry->elements.front().kind == IniDocument::Element::Kind::Text);
    FUZZ_CHECK(entry->elements.front().text == value);
    return 0;
}
