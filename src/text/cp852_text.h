#pragma once
// Code page 852 text as types of its own, so that a UTF-8 text cannot be
// drawn by mistake (two wrong cells for every accented letter): the toolkit
// and the console take only these.
//
//   Cp852View  non-owning, like std::string_view;
//   Cp852Text  owning, like std::string.
//
// Neither is made implicitly from std::string, std::string_view or a
// character array: bytes that are known to be code page 852 (records, typed
// keys, number texts, frame characters) become text through fromBytes; the
// program's fixed texts are literals, "Főösszesítő"_cp852, converted from
// the UTF-8 source when compiled, and a character the code page lacks (or
// broken UTF-8) does not compile. UTF-8 read at run time goes through
// cp852::fromUtf8 (text/cp852.h).

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "text/cp852_table.h"
#include "text/utf8.h"

namespace zk {

class Cp852View {
public:
    static constexpr std::size_t npos = std::string_view::npos;

    constexpr Cp852View() noexcept = default;
    // Bytes that are code page 852 text.
    static constexpr Cp852View fromBytes(std::string_view bytes) noexcept { return Cp852View(bytes); }

    constexpr std::string_view bytes() const noexcept { return bytes_; }
    constexpr std::size_t size() const noexcept { return bytes_.size(); }
    constexpr bool empty() const noexcept { return bytes_.empty(); }
    constexpr char operator[](std::size_t i) const { return bytes_[i]; }
    constexpr Cp852View substr(std::size_t pos, std::size_t count = npos) const {
        return Cp852View(bytes_.substr(pos, count));
    }

private:
    explicit constexpr Cp852View(std::string_view bytes) noexcept : bytes_(bytes) {}
    std::string_view bytes_;
};

class Cp852Text {
public:
    Cp852Text() = default;
    Cp852Text(Cp852View text) : bytes_(text.bytes()) {}  // NOLINT: the same text, owned
    // Bytes that are code page 852 text.
    static Cp852Text fromBytes(std::string bytes) {
        Cp852Text text;
        text.bytes_ = std::move(bytes);
        return text;
    }

    operator Cp852View() const noexcept { return view(); }  // NOLINT: like std::string to std::string_view
    Cp852View view() const noexcept { return Cp852View::fromBytes(bytes_); }
    const std::string& bytes() const& noexcept { return bytes_; }
    // From a temporary text the bytes are moved out, so that
    // `for (char c : fromUtf8(s).bytes())` does not outlive them.
    std::string bytes() && noexcept { return std::move(bytes_); }
    std::size_t size() const noexcept { return bytes_.size(); }
    bool empty() const noexcept { return bytes_.empty(); }
    char operator[](std::size_t i) const { return bytes_[i]; }
    Cp852View substr(std::size_t pos, std::size_t count = Cp852View::npos) const& {
        return view().substr(pos, count);
    }

    Cp852Text& operator+=(Cp852View more) {
        bytes_ += more.bytes();
        return *this;
    }
    // Cuts the text to `size` bytes or fills it up with blanks.
    void resize(std::size_t size) { bytes_.resize(size, ' '); }

private:
    std::string bytes_;
};

constexpr bool operator==(Cp852View a, Cp852View b) noexcept { return a.bytes() == b.bytes(); }
Cp852Text operator+(Cp852View a, Cp852View b);
// As UTF-8: for messages and test reports.
std::ostream& operator<<(std::ostream& out, Cp852View text);

// A UTF-8 string literal converted to code page 852 when compiled; the
// template parameter of the _cp852 literal.
template <std::size_t N>
struct Cp852Literal {
    char bytes[N]{};
    std::size_t size = 0;

    consteval Cp852Literal(const char (&utf8)[N]) {  // NOLINT: made from the literal
        const std::string_view text(utf8, N - 1);
        std::size_t i = 0;
        while (i < text.size()) {
            const utf8::DecodedCharacter d = utf8::decodeAt(text, i);
            if (d.status != utf8::Decoded::Character) literalIsNotUtf8();
            const int byte = cp852::textByteOf(d.character);
            if (byte < 0) characterHasNoCodePage852Byte();
            bytes[size++] = static_cast<char>(byte);
            i += d.length;
        }
    }

    // Never defined and never called at run time: reaching one of them while
    // compiling makes the literal fail to compile, naming the reason.
    static void literalIsNotUtf8();
    static void characterHasNoCodePage852Byte();
};

inline namespace literals {

template <Cp852Literal Text>
consteval Cp852View operator""_cp852() {
    return Cp852View::fromBytes(std::string_view(Text.bytes, Text.size));
}

}  // namespace literals

}  // namespace zk
