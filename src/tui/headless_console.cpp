#include "tui/headless_console.h"

#include <algorithm>

#include "text/cp852.h"

namespace zk {

void HeadlessConsole::pushText(Cp852View text) {
    for (char ch : text.bytes()) pushKey(static_cast<unsigned char>(ch));
}

void HeadlessConsole::pushUtf8(std::string_view utf8Text) { pushText(cp852::fromUtf8(utf8Text)); }

void HeadlessConsole::write(Cp852View text) {
    if (recording_.writes) {
        writes_.push_back({model().cursorColumn(), model().cursorRow(), std::string(text.bytes()), model().attribute()});
    }
    ModelConsole::write(text);
}

std::size_t HeadlessConsole::pendingKeys() const {
    std::size_t count = 0;
    for (const Scripted& s : keys_) count += s.pause == 0 ? 1 : 0;
    return count;
}

int HeadlessConsole::takeKey() {
    while (!keys_.empty() && keys_.front().pause > 0) {
        now_ += keys_.front().pause;
        keys_.pop_front();
    }
    if (keys_.empty()) throw KeysExhausted();
    const int code = keys_.front().code;
    keys_.pop_front();
    events_.push_back({ConsoleEvent::Kind::KeyRead, now_, code});
    return code;
}

int HeadlessConsole::readKey() {
    if (recording_.screensAtKeyReads) screensAtKeyReads_.push_back(model());
    if (beforeKeyRead) beforeKeyRead();
    return takeKey();
}

std::optional<int> HeadlessConsole::readKeyWithin(int milliseconds) {
    if (recording_.screensAtKeyReads) screensAtKeyReads_.push_back(model());
    if (beforeKeyRead) beforeKeyRead();
    int left = std::max(0, milliseconds);
    while (!keys_.empty() && keys_.front().pause > 0) {
        Scripted& rest = keys_.front();
        if (rest.pause > left) {
            // The rest outlasts the read: nothing typed in its time.
            rest.pause -= left;
            now_ += left;
            events_.push_back({ConsoleEvent::Kind::KeyTimeout, now_, milliseconds});
            return std::nullopt;
        }
        left -= rest.pause;
        now_ += rest.pause;
        keys_.pop_front();
    }
    return takeKey();
}

void HeadlessConsole::wait(int milliseconds) {
    events_.push_back({ConsoleEvent::Kind::Wait, now_, milliseconds});
    if (milliseconds > 0) now_ += milliseconds;
    if (recording_.screensAtWaits) screensAtWaits_.push_back(model());
}

void HeadlessConsole::toneOn(int hertz) { events_.push_back({ConsoleEvent::Kind::ToneOn, now_, hertz}); }

void HeadlessConsole::toneOff() { events_.push_back({ConsoleEvent::Kind::ToneOff, now_, 0}); }

void HeadlessConsole::clearKept() {
    screensAtWaits_.clear();
    screensAtKeyReads_.clear();
    writes_.clear();
}

std::int64_t HeadlessConsole::totalWait() const {
    std::int64_t sum = 0;
    for (const auto& e : events_) {
        if (e.kind == ConsoleEvent::Kind::Wait) sum += e.value;
    }
    return sum;
}

std::vector<int> HeadlessConsole::waits() const {
    std::vector<int> out;
    for (const auto& e : events_) {
        if (e.kind == ConsoleEvent::Kind::Wait) out.push_back(e.value);
    }
    return out;
}

std::string textOf(const ScreenModel& screen, int column, int row, int length) {
    std::string bytes;
    for (int c = column; c < column + length && c <= ScreenModel::Columns; ++c) {
        bytes.push_back(static_cast<char>(screen.cell(c, row).ch));
    }
    return cp852::toUtf8(Cp852View::fromBytes(bytes));
}

std::string HeadlessConsole::text(int column, int row, int length) const { return textOf(model(), column, row, length); }

std::string HeadlessConsole::rowText(int row) const { return text(1, row, ScreenModel::Columns); }

std::string HeadlessConsole::screenText() const {
    std::string out;
    for (int row = 1; row <= ScreenModel::Rows; ++row) {
        out += rowText(row);
        out += '\n';
    }
    return out;
}

}  // namespace zk
