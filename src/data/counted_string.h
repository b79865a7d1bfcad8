#pragma once
// CountedString(N): a text of capacity N in code page 852, as stored in the
// records: one length byte and N bytes. Assigning a longer text keeps its
// first N characters.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/cp852_text.h"

namespace zk {

template <std::size_t N>
class CountedString {
    static_assert(N >= 1 && N <= 255);

public:
    static constexpr std::size_t capacity = N;

    CountedString() = default;
    CountedString(std::string_view text) { assign(text); }  // NOLINT: texts convert freely
    CountedString(Cp852View text) { assign(text.bytes()); }  // NOLINT

    void assign(std::string_view text) {
        length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
        std::fill(chars_.begin(), chars_.end(), '\0');
        std::copy_n(text.begin(), length_, chars_.begin());
    }
    CountedString& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    CountedString& operator=(Cp852View text) {
        assign(text.bytes());
        return *this;
    }

    std::size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }
    std::string_view view() const { return {chars_.data(), length_}; }
    Cp852View text() const { return Cp852View::fromBytes(view()); }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const { return view(); }  // NOLINT

    bool operator==(const CountedString& other) const { return view() == other.view(); }
    bool operator==(std::string_view other) const { return view() == other; }
    bool operator==(Cp852View other) const { return view() == other.bytes(); }

    // The N + 1 bytes of the stored form. A length byte above the capacity
    // (a damaged file) is cut to the capacity.
    void decode(const std::uint8_t* bytes) {
        length_ = static_cast<std::uint8_t>(std::min<std::size_t>(bytes[0], N));
        for (std::size_t i = 0; i < N; ++i) chars_[i] = static_cast<char>(bytes[1 + i]);
        for (std::size_t i = length_; i < N; ++i) chars_[i] = '\0';
    }
    void encode(std::uint8_t* bytes) const {
        bytes[0] = length_;
        for (std::size_t i = 0; i < N; ++i) bytes[1 + i] = i < length_ ? static_cast<std::uint8_t>(chars_[i]) : 0;
    }

private:
    std::uint8_t length_ = 0;
    std::array<char, N> chars_{};
};

using TimeText = CountedString<8>;

}  // namespace zk
