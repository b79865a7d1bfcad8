#include "tui/headless_console.h"

#include "text/cp852.h"

namespace zk {

void HeadlessConsole::pushText(Cp852View text) {
    for (char ch : text.bytes()) keys_.push_back(static_cast<unsigned char>(ch));
}

void HeadlessConsole::pushUtf8(std::string_view utf8Text) { pushText(cp852::fromUtf8(utf8Text)); }

void HeadlessConsole::write(Cp852View text) {
    if (recording_.writes) {
        writes_.push_back({model().cursorColumn(), model().cursorRow(), std::string(text.bytes()), model().attribute()});
    }
    ModelConsole::write(text);
}

int HeadlessConsole::readKey() {
    if (recording_.screensAtKeyReads) screensAtKeyReads_.push_back(model());
    if (beforeKeyRead) beforeKeyRead();
    if (keys_.empty()) throw KeysExhausted();
    int code = keys_.front();
    keys_.pop_front();
    events_.push_back({ConsoleEvent::Kind::KeyRead, now_, code});
    return code;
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
