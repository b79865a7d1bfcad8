// The journal without a data folder: SHA-256 against the published test
// vectors, the lines of a few saves, what a torn, altered or removed entry
// is found as, and each entry's file rebuilt byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records.h"
#include "journal/journal.h"
#include "journal/sha256.h"
#include "support/data_files.h"

namespace zk::journal {
namespace {

TEST(Sha256, GivesThePublishedDigests) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.text), c.digest) << c.text.size() << " bytes";
}

std::vector<std::uint8_t> fileOf(const std::vector<std::string>& names) {
    std::vector<TeamRecord> teams;
    for (const std::string& name : names) teams.push_back(test::namedTeam(name));
    return test::dataFileBytes(test::plainCompetitionRecord(), teams);
}

// Three saves: a new competition of two teams, a third added, the first
// removed; and the files after each.
struct ThreeSaves {
    std::vector<std::vector<std::uint8_t>> files;
    std::string text;
};

ThreeSaves threeSaves() {
    ThreeSaves saves;
    saves.files = {fileOf({"Sas", "Rigó"}), fileOf({"Sas", "Rigó", "Holló"}), fileOf({"Rigó", "Holló"})};
    Tail tail;
    const std::vector<std::uint8_t>* before = nullptr;
    for (std::size_t k = 0; k < saves.files.size(); ++k) {
        SaveEntry entry;
        entry.time = "2027-01-03T09:0" + std::to_string(k) + ":00+01:00";
        entry.station = "biro@gep1";
        entry.before = before;
        entry.after = &saves.files[k];
        entry.changes = changesBetween(before != nullptr ? *before : std::vector<std::uint8_t>(), saves.files[k]);
        saves.text += saveLine(tail, entry);
        tail = tailOf(parseJournal(saves.text));
        before = &saves.files[k];
    }
    return saves;
}

TEST(Journal, EveryEntryRebuildsItsFileByteForByte) {
    const ThreeSaves saves = threeSaves();
    const JournalContents journal = parseJournal(saves.text);
    EXPECT_TRUE(journal.damage.empty()) << journal.damage.front();
    ASSERT_EQ(journal.entries.size(), 3u);
    for (std::int64_t n = 1; n <= 3; ++n) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(fileAfterEntry(journal, n, bytes, error)) << error;
        EXPECT_EQ(bytes, saves.files[static_cast<std::size_t>(n - 1)]) << "entry " << n;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(fileAfterEntry(journal, 4, bytes, error));
    EXPECT_EQ(error, "the journal has no entry 4");
    EXPECT_EQ(agreementOf(journal, digestOf(saves.files[2])), Agreement::Agrees);
    EXPECT_EQ(agreementOf(journal, digestOf(saves.files[1])), Agreement::OneSaveAhead);
    EXPECT_EQ(agreementOf(journal, digestOf(saves.files[0])), Agreement::Disagrees);
}

TEST(Journal, NamesWhatChangedAsTheJudgeDid) {
    const ThreeSaves saves = threeSaves();
    const JournalContents journal = parseJournal(saves.text);
    ASSERT_EQ(journal.entries.size(), 3u);
    // The second save added Holló as team 3: its name, nothing else (the
    // other fields are those of a fresh record).
    ASSERT_EQ(journal.entries[1].changes.size(), 1u);
    const Change& added = journal.entries[1].changes[0];
    EXPECT_EQ(added.team, 3);
    EXPECT_EQ(added.teamName, "Holló");
    EXPECT_EQ(added.field, "teamName");
    EXPECT_TRUE(added.oldValue.is_null());
    EXPECT_EQ(added.newValue, "Holló");
    // The third, matched by place: team 1 renamed Sas to Rigó, team 2
    // Rigó to Holló, team 3 removed.
    const std::vector<Change>& third = journal.entries[2].changes;
    ASSERT_EQ(third.size(), 3u);
    EXPECT_EQ(third[0].team, 1);
    EXPECT_EQ(third[0].oldValue, "Sas");
    EXPECT_EQ(third[0].newValue, "Rigó");
    EXPECT_EQ(third[2].team, 3);
    EXPECT_EQ(third[2].teamName, "Holló");
    EXPECT_TRUE(third[2].newValue.is_null());
}

TEST(Journal, MatchedByTheirOriginsTeamsRemovedAreNamedSo) {
    const std::vector<std::uint8_t> before = fileOf({"Sas", "Rigó", "Holló"});
    const std::vector<std::uint8_t> after = fileOf({"Rigó", "Holló"});
    const std::vector<std::size_t> origins = {2, 3};
    const std::vector<Change> changes = changesBetween(before, after, &origins);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].team, 1);
    EXPECT_EQ(changes[0].teamName, "Sas");
    EXPECT_EQ(changes[0].field, "teamName");
    EXPECT_EQ(changes[0].oldValue, "Sas");
    EXPECT_TRUE(changes[0].newValue.is_null());
}

// Each kind of damage, and what is still read.
struct DamageCase {
    const char* name;
    std::string (*damage)(const std::string& text);
    std::size_t entriesRead;
    bool torn;
    const char* firstDamage;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at + 1));
        at = end + 1;
    }
    return lines;
}

const DamageCase kDamage[] = {
    {"TornLastEntry", [](const std::string& t) { return t.substr(0, t.size() - 40); }, 2, true,
     "line 3: the last entry is not whole (torn by a stop while it was written)"},
    {"AlteredValue",
     [](const std::string& t) {
         std::string altered = t;
         const std::size_t at = altered.find("Holló", linesOf(t)[0].size());
         altered.replace(at, 5, "Hollo");
         return altered;
     },
     2, false, "line 2: the entry does not match its checksum (altered or broken); left out"},
    {"MiddleEntryRemoved",
     [](const std::string& t) {
         const std::vector<std::string> lines = linesOf(t);
         return lines[0] + lines[2];
     },
     2, false, "line 2: entry 3 does not follow entry 1: an entry is missing, altered or out of place"},
    {"FirstEntryRemoved",
     [](const std::string& t) {
         const std::vector<std::string> lines = linesOf(t);
         return lines[1] + lines[2];
     },
     2, false, "line 1: the journal begins with entry 2; the entries before it are missing"},
};

class JournalDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(JournalDamage, IsFoundAndTheWholeEntriesStillRead) {
    const DamageCase& c = GetParam();
    const JournalContents journal = parseJournal(c.damage(threeSaves().text));
    EXPECT_EQ(journal.entries.size(), c.entriesRead);
    EXPECT_EQ(journal.tornTail, c.torn);
    ASSERT_FALSE(journal.damage.empty());
    EXPECT_EQ(journal.damage.front(), c.firstDamage);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JournalDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Journal, AMarkedSaveIsNeitherTheFilesStateNorRestored) {
    const ThreeSaves saves = threeSaves();
    const std::string text = saves.text + markLine(tailOf(parseJournal(saves.text)), "2027-01-03T09:10:00+01:00",
                                                   "biro@gep1", 3);
    const JournalContents journal = parseJournal(text);
    EXPECT_TRUE(journal.damage.empty());
    EXPECT_EQ(agreementOf(journal, digestOf(saves.files[1])), Agreement::Agrees);
    EXPECT_EQ(tailOf(journal).fileAfter, digestOf(saves.files[1]));
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(fileAfterEntry(journal, 3, bytes, error));
    EXPECT_EQ(error, "entry 3 never reached the data file (entry 4 says so)");
    ASSERT_TRUE(fileAfterEntry(journal, 2, bytes, error)) << error;
    EXPECT_EQ(bytes, saves.files[1]);
}

TEST(Journal, AFileWrittenOutsideIsCarriedWholeInTheNextEntry) {
    const ThreeSaves saves = threeSaves();
    const JournalContents journal = parseJournal(saves.text);
    // Another program wrote a file the journal never saw; the next save
    // starts from it.
    const std::vector<std::uint8_t> outside = fileOf({"Idegen"});
    const std::vector<std::uint8_t> next = fileOf({"Idegen", "Sas"});
    SaveEntry entry;
    entry.time = "2027-01-03T10:00:00+01:00";
    entry.station = "biro@gep2";
    entry.before = &outside;
    entry.after = &next;
    const std::string line = saveLine(tailOf(journal), entry);
    EXPECT_NE(line.find("\"base\":"), std::string::npos);
    const JournalContents extended = parseJournal(saves.text + line);
    EXPECT_TRUE(extended.damage.empty());
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(fileAfterEntry(extended, 4, bytes, error)) << error;
    EXPECT_EQ(bytes, next);
}

TEST(Journal, LocalTimeCarriesItsOffset) {
    // 2027-01-03 08:30:00 UTC in the time zone of the tests' process, whose
    // offset is what the text ends with.
    const std::string text = localTimeText(1798965000);
    ASSERT_EQ(text.size(), 25u) << text;
    EXPECT_EQ(text[10], 'T');
    EXPECT_TRUE(text[19] == '+' || text[19] == '-') << text;
}

}  // namespace
}  // namespace zk::journal
