#pragma once
// A walk over the fields (record_walk.h) written straight as text, laid
// out as nlohmann's dump(2) lays out the same value: two blanks a level, one
// member or element a line, "key": value, and the same texts of numbers and
// the same escapes in strings. The streaming dump uses it; building the JSON
// value first costs ten times as much.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/real6.h"
#include "text/cp852_text.h"

namespace zk::datafile {

// Bytes written one after the other, with room made before each piece.
class TextBuffer {
public:
    // Room for n more bytes at the end; advance() past what was written.
    char* room(std::size_t n) {
        if (bytes_.size() - used_ < n) bytes_.resize(used_ + n + bytes_.size());
        return bytes_.data() + used_;
    }
    void advance(const char* end) { used_ = static_cast<std::size_t>(end - bytes_.data()); }
    void append(std::string_view text);

    std::string_view text() const { return {bytes_.data(), used_}; }
    std::size_t size() const { return used_; }
    void clear() { used_ = 0; }

private:
    std::vector<char> bytes_;
    std::size_t used_ = 0;
};

class PrettyJsonText {
public:
    // Appends to out; the first value starts where out ends, and lines
    // after it are indented by depth levels.
    PrettyJsonText(TextBuffer& out, int depth) : out_(out), depth_(depth) {}

    void beginObject(std::string_view key) { begin(key, '{'); }
    void beginArray(std::string_view key) { begin(key, '['); }
    void end();
    // The text as UTF-8.
    void text(std::string_view key, Cp852View text);
    void whole(std::string_view key, std::int64_t value);
    void real(std::string_view key, const Real6& value);

private:
    // The comma after the value before, a new line and the key of a member
    // (none for an element), written at p; the end of them.
    char* startValue(char* p, std::string_view key);
    void begin(std::string_view key, char bracket);

    TextBuffer& out_;
    int depth_;
    // Of the objects and arrays open: their closing brackets, innermost
    // last, and whether anything stands in the innermost one.
    char closing_[16] = {};
    int open_ = 0;
    bool empty_ = true;
};

}  // namespace zk::datafile
