// The key codes read from the console but not yet by the program: each
// key's codes in order, a key's repeats one after the other, nothing for an
// event without codes.

#include "tui/backend/pending_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zk::backend::DecodedKey;
using zk::backend::PendingKeys;
using Action = DecodedKey::Action;

struct Added {
    DecodedKey key;
    int presses;
};

struct Case {
    std::string name;
    std::vector<Added> added;
    std::vector<int> taken;  // every code, in the order read
};

TEST(PendingKeys, CodesComeOutInTheOrderTheyWentIn) {
    const DecodedKey a{Action::Keys, {'a', 0}, 1};
    const DecodedKey down{Action::Keys, {0, 80}, 2};
    const DecodedKey f1{Action::Keys, {0, 59}, 2};
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"a letter", {{a, 1}}, {'a'}},
        {"an extended key: 0, then its scan code", {{down, 1}}, {0, 80}},
        {"a letter held down three times", {{a, 3}}, {'a', 'a', 'a'}},
        {"an extended key held down twice", {{down, 2}}, {0, 80, 0, 80}},
        {"a repeat count of 0 is one press", {{a, 0}}, {'a'}},
        {"keys one after another", {{a, 1}, {f1, 1}, {a, 2}}, {'a', 0, 59, 'a', 'a'}},
        {"an ignored key queues nothing", {{a, 1}, {{Action::Ignore, {0, 0}, 0}, 1}, {a, 1}}, {'a', 'a'}},
        {"nor does an action", {{{Action::Resize, {0, 0}, 0}, 2}, {{Action::Interrupt, {0, 0}, 0}, 1}}, {}},
    };
    for (const Case& c : cases) {
        PendingKeys pending;
        for (const Added& added : c.added) pending.add(added.key, added.presses);
        EXPECT_EQ(pending.size(), c.taken.size()) << c.name;
        std::vector<int> taken;
        while (std::optional<int> code = pending.take()) taken.push_back(*code);
        EXPECT_EQ(taken, c.taken) << c.name;
        EXPECT_TRUE(pending.empty()) << c.name;
        EXPECT_EQ(pending.take(), std::nullopt) << c.name;
    }
}

TEST(PendingKeys, KeysAddedWhileSomeAreLeftComeAfterThem) {
    PendingKeys pending;
    pending.add({Action::Keys, {0, 72}, 2});
    EXPECT_EQ(pending.take(), 0);
    pending.add({Action::Keys, {'x', 0}, 1});
    EXPECT_EQ(pending.take(), 72);
    EXPECT_EQ(pending.take(), 'x');
    EXPECT_EQ(pending.take(), std::nullopt);
}

TEST(DecodedKey, TheShortHandsMakeTheKeysTheySay) {
    EXPECT_EQ(DecodedKey::code(13), (DecodedKey{Action::Keys, {13, 0}, 1}));
    EXPECT_EQ(DecodedKey::extended(83), (DecodedKey{Action::Keys, {0, 83}, 2}));
    EXPECT_EQ(DecodedKey::of(Action::Suspend), (DecodedKey{Action::Suspend, {0, 0}, 0}));
}

}  // namespace
