#include "restypes/TextDecoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace kelmar {

namespace {

// Well-formed UTF-8 byte sequences (Unicode, table 3-7), checked one byte at a
// time so that a sequence may straddle two chunks. The range of the second
// byte after E0, ED, F0 and F4 excludes overlong forms, surrogates and code
// points above U+10FFFF.
struct TUtf8Check {
    int Pending = 0; // continuation bytes still expected
    unsigned char Low = 0x80;
    unsigned char High = 0xBF;
    bool Valid = true;
};

// Whether the eight bytes at p are all ASCII.
bool AsciiWord(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

void Feed(TUtf8Check& check, std::string_view bytes) {
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (check.Pending == 0 && i + 8 <= size && AsciiWord(bytes.data() + i)) {
            i += 7;
            continue;
        }
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (check.Pending > 0) {
            if (b < check.Low || b > check.High) {
                check.Valid = false;
                return;
            }
            check.Low = 0x80;
            check.High = 0xBF;
            --check.Pending;
        } else if (b < 0x80) {
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            check.Pending = 1;
        } else if (b == 0xE0) {
            check.Pending = 2;
            check.Low = 0xA0;
        } else if (b == 0xED) {
            check.Pending = 2;
            check.High = 0x9F;
        } else if (b >= 0xE1 && b <= 0xEF) {
            check.Pending = 2;
        } else if (b == 0xF0) {
            check.Pending = 3;
            check.Low = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            check.Pending = 3;
        } else if (b == 0xF4) {
            check.Pending = 3;
            check.High = 0x8F;
        } else {
            check.Valid = false;
            return;
        }
    }
}

bool Complete(const TUtf8Check& check) {
    return check.Valid && check.Pending == 0;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Windows-1252 bytes 0x80 to 0x9F. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same
// value; every byte from 0xA0 up is the Latin-1 code point of its value.
constexpr std::array<std::uint16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendCodePoint(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

TTextDecision DecideTextEncoding(TByteSource& source) {
    TUtf8Check check;
    std::string head; // the text's first bytes, for the byte-order mark
    for (;;) {
        std::string_view chunk = source();
        if (chunk.empty()) break;
        const void* stop = std::memchr(chunk.data(), EndOfFileByte, chunk.size());
        if (stop != nullptr) chunk = chunk.substr(0, static_cast<const char*>(stop) - chunk.data());
        if (head.size() < ByteOrderMark.size())
            head.append(chunk.substr(0, ByteOrderMark.size() - head.size()));
        Feed(check, chunk);
        if (stop != nullptr || !check.Valid) break;
    }
    if (!Complete(check)) return {TextEncoding::Windows1252, 0};
    return {TextEncoding::Utf8, head == ByteOrderMark ? ByteOrderMark.size() : 0};
}

bool IsValidUtf8(std::string_view bytes) {
    TUtf8Check check;
    Feed(check, bytes);
    return Complete(check);
}

void AppendWindows1252(std::string& out, std::string_view raw) {
    out.reserve(out.size() + raw.size());
    for (const char c : raw) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else if (b < 0xA0) {
            AppendCodePoint(out, Windows1252High[b - 0x80]);
        } else {
            AppendCodePoint(out, b);
        }
    }
}

} // namespace kelmar
