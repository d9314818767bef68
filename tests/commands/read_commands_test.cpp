/*
 * Tests the read-only commands (config show, players list, players show and fourth list) by
 * running them through runCommandLine on a test machine laid out by the PlayerFiles fixture. Most
 * checks compare the plain tab-separated output with the --json output, which must carry the same
 * data. Names are stored as code-page bytes: JSON shows them as Unicode, and plain output also
 * escapes control bytes. ReadErrors damages the board differently for each row and expects nothing
 * on standard output and one line on standard error. Rows give status 1 for file problems and 2
 * for wrong usage.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "files/board_files.h"
#include "commands/command_harness.h"
#include "commands/dos_text.h"
#include "fourth/fourth_list.h"
#include "players/player_fixtures.h"
#include "support/module_setup.h"

namespace zolk::test {
namespace {

using nlohmann::json;

class ReadCommands : public PlayerFiles {
protected:
    // No answers stream is passed, so these commands run with no input for prompts.
    CommandOutcome run(std::vector<std::string> args) { return runCommandLine(m, std::move(args)); }
};

TEST_F(ReadCommands, ConfigShowGivesTheScreensFieldsInBothForms) {
    // Only these two fields are changed from the fixture's record; all of cfg is then encoded and
    // replaces the configuration file, so the show reflects exactly this record.
    cfg.disableLoad = 1;
    cfg.nshowend = 7;  // any value but 0 reads as yes, as the screen shows it
    const MytempsBytes bytes = encodeMytemps(cfg);
    writeFile(m.moduleDir / "ZOLKVALS.CFG", std::string(bytes.begin(), bytes.end()));

    const CommandOutcome plain = run({"config", "show"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    // The directories are printed in DOS form from the fixture's own directories. The flags appear
    // as yes/no lines in a fixed order, and the JSON form carries the same keys as booleans.
    EXPECT_EQ(plain.out, "host_dir=" + tarqDir.dos() + "\nmodule_dir=" + m.moduleDir.dos() +
                             "\ndelay_file_copy=yes\nuse_drop_file=no\nkill_credits=no\nkill_goodbyes=yes\n");
    const CommandOutcome asJson = run({"config", "show", "--json"});
    EXPECT_EQ(asJson.status, 0) << asJson.err;
    EXPECT_EQ(json::parse(asJson.out), (json{{"host_dir", tarqDir.dos()},
                                             {"module_dir", m.moduleDir.dos()},
                                             {"delay_file_copy", true},
                                             {"use_drop_file", false},
                                             {"kill_credits", false},
                                             {"kill_goodbyes", true}}));
    EXPECT_EQ(asJson.err, "");
}

TEST_F(ReadCommands, PlayersListStreamsEveryRecordWithTheHostsNickname) {
    // Position is the record index from 0. Trailing spaces of "bob  " are dropped, and Carol has
    // no host record, so her nickname is empty.
    writeModulePlayers({modulePlayer("Alice", 10), modulePlayer("bob  ", 20), modulePlayer("Carol", 30),
                        modulePlayer("alice", 40)});
    // The host knows Bob under another case, and Alice twice: the first
    // record counts, as the editor's lookup takes it.
    writeHostPlayers({hostPlayer("ALICE", "Ali"), hostPlayer("Bob", "Bobby"), hostPlayer("alice", "Second")});
    const CommandOutcome plain = run({"players", "list"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    // The module's "alice" at position 3 matches the host's "ALICE" before "alice", so it gets
    // "Ali", not "Second".
    EXPECT_EQ(plain.out, "0\tAlice\tAli\n1\tbob\tBobby\n2\tCarol\t\n3\talice\tAli\n");

    const CommandOutcome asJson = run({"players", "list", "--json"});
    EXPECT_EQ(asJson.status, 0) << asJson.err;
    EXPECT_EQ(json::parse(asJson.out), json::parse(R"([{"position":0,"name":"Alice","nickname":"Ali"},
        {"position":1,"name":"bob","nickname":"Bobby"},{"position":2,"name":"Carol","nickname":""},
        {"position":3,"name":"alice","nickname":"Ali"}])"));
}

TEST_F(ReadCommands, TheListWritesEveryByteOfANameAsShowDoes) {
    // A quote, a backslash, control bytes and bytes of the code page above
    // ASCII: the list's own writer and show's JSON agree on each.
    const std::string name = "A\"\\\x01\x7f\x82\xe1\t\x1b";
    writeModulePlayers({modulePlayer(name)});
    writeHostPlayers({hostPlayer(name, "N\x9c\"")});
    const CommandOutcome list = run({"players", "list", "--json"});
    // Named on the command line in UTF-8, as a shell passes it.
    const CommandOutcome show = run({"players", "show", utf8Of(name), "--json"});
    ASSERT_EQ(list.status, 0) << list.err;
    ASSERT_EQ(show.status, 0) << show.err;
    const json listed = json::parse(list.out).at(0);
    const json shown = json::parse(show.out);
    EXPECT_EQ(listed["name"], shown["name"]);
    EXPECT_EQ(listed["nickname"], shown["nickname"]);
    EXPECT_EQ(shown["name"], "A\"\\\u0001\u007f\u00e9\u00df\t\u001b");
    EXPECT_EQ(shown["nickname"], "N\u00a3\"");
    // For people, a control byte never reaches the terminal as such.
    EXPECT_EQ(run({"players", "list"}).out, "0\tA\"\\\\x01\\x7F\u00e9\u00df\\x09\\x1B\tN\u00a3\"\n");
}

TEST_F(ReadCommands, AnEmptyPlayerFileIsAnEmptyList) {
    // Both player files exist but hold no record; the result is status 0 with [], not an error.
    writeModulePlayers({});
    writeHostPlayers({});
    const CommandOutcome asJson = run({"players", "list", "--json"});
    EXPECT_EQ(asJson.status, 0) << asJson.err;
    EXPECT_EQ(json::parse(asJson.out), json::array());
}

TEST_F(ReadCommands, PlayersShowGivesEveryFieldOfTheEditor) {
    // Eve is written first, so Dana is at position 1. The lookup by "DANA" shows that show ignores
    // case.
    zolkUser player = modulePlayer("Dana", 1234.5);
    player.Joust = 3;
    player.vLisa = 9;
    player.BankGold = 77;
    writeModulePlayers({modulePlayer("Eve"), player});
    // Every field left unset comes out as 0 or false; the nonzero vLisa comes out as been_to_lisa
    // true, and Joust and BankGold appear as turns_jousting and in_bank.
    writeHostPlayers({hostPlayer("dana", "D\x82")});  // a byte of the code page above ASCII
    const CommandOutcome asJson = run({"players", "show", "DANA", "--json"});
    EXPECT_EQ(asJson.status, 0) << asJson.err;
    const json shown = json::parse(asJson.out);
    EXPECT_EQ(shown, (json{{"position", 1},         {"name", "Dana"},          {"nickname", "D\u00e9"},
                           {"jousting_skill", 0.0}, {"experience", 1234.5},    {"strength", 0.0},
                           {"defence", 0.0},        {"heroic_deed", false},    {"turns_jousting", 3},
                           {"visited_lan", false},  {"been_to_lisa", true},    {"was_trained", false},
                           {"gambled", false},      {"zolk_money", 0.0},       {"in_bank", 77.0},
                           {"saved_princess", false}, {"had_drink", false},    {"talked_zizuzav", false},
                           {"had_beer", false},     {"used_washroom", false},  {"had_special", false},
                           {"had_vegetable", false}}));
    // The keys come in the order the editor draws its lines.
    const nlohmann::ordered_json inOrder = nlohmann::ordered_json::parse(asJson.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : inOrder.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"position", "name", "nickname", "jousting_skill", "experience",
                                              "strength", "defence", "heroic_deed", "turns_jousting", "visited_lan",
                                              "been_to_lisa", "was_trained", "gambled", "zolk_money", "in_bank",
                                              "saved_princess", "had_drink", "talked_zizuzav", "had_beer",
                                              "used_washroom", "had_special", "had_vegetable"}));
}

TEST_F(ReadCommands, FourthListNumbersTheEntriesAsTheEditorDoes) {
    // Lines starting with // are skipped, and the remaining lines pair up as a path and a name.
    // The path's trailing spaces are trimmed, and "`2First" is kept as written.
    writeFile(m.moduleDir / kFourthList.name,
              "//comment\r\nC:\\A.DAT  \r\n`2First\r\n//between\r\nC:\\B.DAT\r\nSecond\r\nC:\\C.DAT\r\n");
    const CommandOutcome asJson = run({"fourth", "list", "--json"});
    EXPECT_EQ(asJson.status, 0) << asJson.err;
    // Entries are numbered from 1. The last path has no name line after it, so its name is null in
    // JSON and an empty field in plain output.
    EXPECT_EQ(json::parse(asJson.out), json::parse(R"([{"number":1,"path":"C:\\A.DAT","name":"`2First"},
        {"number":2,"path":"C:\\B.DAT","name":"Second"},{"number":3,"path":"C:\\C.DAT","name":null}])"));
    const CommandOutcome plain = run({"fourth", "list"});
    EXPECT_EQ(plain.out, "1\tC:\\A.DAT\t`2First\n2\tC:\\B.DAT\tSecond\n3\tC:\\C.DAT\t\n");
}

// A missing list reads as empty with status 0, and the read does not create the file.
TEST_F(ReadCommands, AMissingFourthListHoldsNoEntryAndIsNotMade) {
    const CommandOutcome asJson = run({"fourth", "list", "--json"});
    EXPECT_EQ(asJson.status, 0) << asJson.err;
    EXPECT_EQ(json::parse(asJson.out), json::array());
    EXPECT_FALSE(std::filesystem::exists(m.moduleDir / kFourthList.name));
}

// ---- errors ----

struct ReadError {
    const char* label;
    std::vector<std::string> args;
    const char* board;  // what the board lacks or holds: see layOut
    // The exit status expected: 1 where a file is missing, damaged or lacks the player, and 2 for
    // wrong usage.
    int status;
    const char* line;  // on standard error; {host} and {module} stand for the directories
};

void PrintTo(const ReadError& c, std::ostream* os) { *os << c.label; }

class ReadErrors : public ReadCommands, public ::testing::WithParamInterface<ReadError> {
protected:
    // Both player files always get one "Alice" record first, so each row differs only by the
    // defect named. An empty or unknown board string adds nothing.
    void layOut(const std::string& board) {
        writeModulePlayers({modulePlayer("Alice")});
        writeHostPlayers({hostPlayer("Alice", "Ali")});
        if (board == "no config") std::filesystem::remove(m.moduleDir / "ZOLKVALS.CFG");
        // 100 bytes is less than the 1112 the record needs, which is the case the "corrupted"
        // message reports.
        if (board == "short config") writeFile(m.moduleDir / "ZOLKVALS.CFG", std::string(100, 'x'));
        if (board == "no module players") std::filesystem::remove(zolkFile());
        if (board == "no host players") std::filesystem::remove(hostFile());
        // A leftover file beside the module player file blocks even the read-only players show, as
        // the LeftoverBesideTheFile row expects.
        if (board == "leftover") writeFile(m.moduleDir / "ZOLKPPL.DAT.zolkold", bytesOf(modulePlayer("Old")));
    }
};

TEST_P(ReadErrors, OneErrorLineNamesTheFileAndTheReason) {
    const ReadError& c = GetParam();
    layOut(c.board);
    const CommandOutcome outcome = run(c.args);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, "");
    std::string line = withPlace(withPlace(c.line, "{host}", tarqDir.dos()), "{module}", m.moduleDir.dos());
    // The leftover message names the leftover file by its native path, while the other messages
    // use DOS paths, so {modulePath} gets the native form.
    line = withPlace(line, "{modulePath}", m.moduleDir.path().string());
    EXPECT_EQ(outcome.err, line);
}

// Usage errors (a missing NAME, an extra word, --json where none is taken, a group alone or a
// misspelt subcommand) are refused with status 2 before any file is read, which is why their rows
// leave the board as laid out.
INSTANTIATE_TEST_SUITE_P(
    , ReadErrors,
    ::testing::Values(
        ReadError{"NoConfiguration", {"config", "show"}, "no config", 1,
                  "error: ZOLKVALS.CFG: No such file or directory\n"},
        ReadError{"ShortConfiguration", {"players", "list"}, "short config", 1,
                  "error: ZOLKVALS.CFG: the file is corrupted (100 of 1112 bytes); rebuild it with zolkcfge install "
                  "--force\n"},
        ReadError{"NoModulePlayers", {"players", "list", "--json"}, "no module players", 1,
                  "error: {module}ZOLKPPL.DAT: No such file or directory\n"},
        ReadError{"NoHostPlayers", {"players", "list"}, "no host players", 1,
                  "error: {host}player.dat: No such file or directory\n"},
        ReadError{"NoSuchPlayer", {"players", "show", "Zed"}, "", 1,
                  "error: {module}ZOLKPPL.DAT: no player is named Zed\n"},
        ReadError{"LeftoverBesideTheFile", {"players", "show", "Alice"}, "leftover", 1,
                  "error: {module}ZOLKPPL.DAT: old content of a stopped change stands beside it in "
                  "{modulePath}/ZOLKPPL.DAT.zolkold; give a change --old-content put-back or keep\n"},
        ReadError{"ShowWithoutAName", {"players", "show"}, "", 2,
                  "zolkcfge: players show takes NAME [--json]; try 'zolkcfge --help'\n"},
        ReadError{"ListWithAWord", {"fourth", "list", "all"}, "", 2,
                  "zolkcfge: unknown argument 'all'; try 'zolkcfge --help'\n"},
        ReadError{"JsonWhereNoneIsTaken", {"config", "set", "--json", "a=b"}, "", 2,
                  "zolkcfge: unknown argument '--json'; try 'zolkcfge --help'\n"},
        ReadError{"AGroupAlone", {"players"}, "", 2,
                  "zolkcfge: players needs one of: list, show, delete; try 'zolkcfge --help'\n"},
        ReadError{"ACommandMisspelt", {"players", "lsit"}, "", 2,
                  "zolkcfge: unknown argument 'lsit'; try 'zolkcfge --help'\n"}),
    [](const ::testing::TestParamInfo<ReadError>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zolk::test
