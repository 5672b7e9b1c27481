// glibc's iconv(3) as the tests' reference: a whole text converted or nothing, and the
// stand-in host's former way of converting, one unit skipped at each failure.
#pragma once

#include <iconv.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class IconvConverter {
public:
    IconvConverter(const std::string& to, const std::string& from)
        : converter_(iconv_open(to.c_str(), from.c_str())) {
        if (converter_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("no iconv from " + from + " to " + to);
    }
    ~IconvConverter() { iconv_close(converter_); }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // The whole input, with the shift state flushed; nothing when iconv refuses any of it.
    std::optional<std::string> Convert(std::string_view in) {
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        std::string output(in.size() * 4 + 16, '\0');
        char* input = const_cast<char*>(in.data());
        std::size_t left = in.size();
        char* out = output.data();
        std::size_t room = output.size();
        if (iconv(converter_, &input, &left, &out, &room) == static_cast<std::size_t>(-1) || left != 0) {
            lastError_ = errno;
            return std::nullopt;
        }
        if (iconv(converter_, nullptr, nullptr, &out, &room) == static_cast<std::size_t>(-1)) {
            lastError_ = errno;
            return std::nullopt;
        }
        output.resize(output.size() - room);
        return output;
    }

    // Converted in one go; at each failure `replacement` and `unit` bytes skipped.
    std::string ConvertSkipping(std::string_view in, std::size_t unit, const std::string& replacement) {
        iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char* input = const_cast<char*>(in.data());
        std::size_t left = in.size();
        while (left > 0) {
            char buffer[256];
            char* output = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t result = iconv(converter_, &input, &left, &output, &room);
            const int error = errno;
            out.append(buffer, sizeof buffer - room);
            if (result == static_cast<std::size_t>(-1) && error != E2BIG) {
                out += replacement;
                const std::size_t skip = left < unit ? left : unit;
                input += skip;
                left -= skip;
                iconv(converter_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

    int LastError() const { return lastError_; }

private:
    iconv_t converter_;
    int lastError_ = 0;
};

// Text in fixed-width little-endian units as bytes, for iconv, and back.
template <typename Unit>
std::string BytesOf(std::basic_string_view<Unit> text) {
    std::string bytes;
    for (const Unit unit : text) {
        for (std::size_t i = 0; i < sizeof(Unit); ++i) bytes += static_cast<char>((unit >> (8 * i)) & 0xFF);
    }
    return bytes;
}

template <typename Unit>
std::basic_string<Unit> UnitsOf(std::string_view bytes) {
    std::basic_string<Unit> text;
    for (std::size_t at = 0; at + sizeof(Unit) <= bytes.size(); at += sizeof(Unit)) {
        std::uint32_t unit = 0;
        for (std::size_t i = 0; i < sizeof(Unit); ++i)
            unit |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        text += static_cast<Unit>(unit);
    }
    return text;
}
