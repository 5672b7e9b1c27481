#include "standin/dialog/HeadlessCodePage.h"

#include <iconv.h>

#include <cerrno>

namespace {

// One conversion with iconv, one input unit at a time on failure: what cannot be
// converted becomes `replacement` and the conversion goes on after it.
template <typename Out, typename In>
Out Convert(iconv_t converter, const In* data, std::size_t count, std::size_t unit, const Out& replacement) {
    Out out;
    if (converter == reinterpret_cast<iconv_t>(-1)) return replacement;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    const auto* bytes = reinterpret_cast<const char*>(data);
    std::size_t left = count * sizeof(In);
    char buffer[256];
    while (left > 0) {
        char* input = const_cast<char*>(bytes);
        char* output = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t result = iconv(converter, &input, &left, &output, &room);
        const std::size_t produced = sizeof buffer - room;
        out.append(reinterpret_cast<const typename Out::value_type*>(buffer),
                   produced / sizeof(typename Out::value_type));
        bytes = input;
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += replacement;
            const std::size_t skip = left < unit ? left : unit;
            bytes += skip;
            left -= skip;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

// Opened once: the dialog converts at every text it sets or reads.
iconv_t Converter(const char* to, const char* from) { return iconv_open(to, from); }

}  // namespace

std::u16string WideFromAnsi(std::string_view ansi) {
    static const iconv_t converter = Converter("UTF-16LE", "CP949");
    return Convert<std::u16string>(converter, ansi.data(), ansi.size(), 1, std::u16string(u"?"));
}

std::string AnsiFromWide(std::u16string_view wide) {
    static const iconv_t converter = Converter("CP949", "UTF-16LE");
    return Convert<std::string>(converter, wide.data(), wide.size(), 2, std::string("?"));
}

std::string Utf8FromWide(std::u16string_view wide) {
    static const iconv_t converter = Converter("UTF-8", "UTF-16LE");
    return Convert<std::string>(converter, wide.data(), wide.size(), 2, std::string("?"));
}
