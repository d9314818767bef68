// The player editor's write-back against the other programs of the board,
// step by step: while a player stands on the screen, a game program on
// another node (a process of its own that honours the lock) changes the
// file, or a second operator deletes a player; then the operator presses
// ], [ or Q. Only the fields that the operator changed are written, into
// the record as it stands then; a record that is no longer the player shown
// is never written, nor anything past the file's end. A write that fails
// is told and the edit stays on the screen.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>

#include "faults/game_node.h"
#include "platform/le_bytes.h"
#include "players/player_editor.h"
#include "players/player_fixtures.h"
#include "support/faulty_io.h"

namespace zolk::test {
namespace {

// A keyboard typed by a script that plays another program's step right
// before the editor reads a chosen key.
class SteppedKeys : public KeySource {
public:
    ScriptedKeyboard script;
    std::map<std::size_t, std::function<void()>> stepBeforeKey;

    KeyPress readKey(Screen& screen) override {
        if (const auto step = stepBeforeKey.find(read_++); step != stepBeforeKey.end()) step->second();
        return script.readKey(screen);
    }
    void present(Screen& screen) override { script.present(screen); }

private:
    std::size_t read_ = 0;
};

// Runs a game program's work on the file in a process of its own, under
// the file's lock, and waits for it; false if it could not.
bool onANode(const std::filesystem::path& file, const std::function<bool(const faults::GameNode&)>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const faults::GameNode node(file, "node 1");
        const bool done = node.lock(std::chrono::steady_clock::now() + std::chrono::seconds(30)) && work(node);
        ::_exit(done && node.unlock() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The node's change to one field: record n's experience.
bool raiseExperience(const faults::GameNode& node, int n, double exp) {
    std::string bytes = node.read();
    if (bytes.size() < static_cast<std::size_t>(130 * (n + 1))) return false;
    le::putDouble(reinterpret_cast<std::uint8_t*>(bytes.data()) + 130 * n + 82, exp);
    return node.rewriteInPlace(bytes);
}

class EditorWriteBack : public PlayerFiles {
protected:
    EditorWriteBack() {
        writeModulePlayers(players);
        writeHostPlayers({hostPlayer("Ann", "A"), hostPlayer("Bob", "B"), hostPlayer("Cid", "C")});
    }

    // Runs the editor on the stepped keys, over the given file system or
    // the machine's; it is to return to the menu with every key used.
    void edit(DosFs* fs = nullptr) {
        Console con(keys);
        Dos dos{con, fs ? *fs : m.fs, m.clock};
        try {
            PlayerEditor(dos);
        } catch (const ProgramEnd& end) {
            ADD_FAILURE() << "the program ended with status " << end.status;
        } catch (const KeyScriptExhausted&) {
            ADD_FAILURE() << "the editor waited for a key that the script does not hold";
        }
        EXPECT_EQ(keys.script.keysLeft(), 0u);
        EXPECT_TRUE(noLocksLeft());
    }
    const Frame& atKey(std::size_t n) const { return keys.script.screenAtWait(n); }

    static zolkUser withExp(zolkUser rec, double exp) {
        rec.ZolkExp = exp;
        return rec;
    }

    const std::vector<zolkUser> players = {modulePlayer("Ann", 100), modulePlayer("Bob", 15400),
                                           modulePlayer("Cid", 300)};
    SteppedKeys keys;
};

// A node raises Bob's experience while he is on the screen. Pressed without
// a change, ], [ and Q write nothing and the node's change stays; after a
// change to another field, both changes are in the file.
TEST_F(EditorWriteBack, ANodesChangeToAnotherFieldSurvives) {
    zolkUser bobWithFlag = withExp(players[1], 20000);
    bobWithFlag.HadDrink = 1;
    const struct {
        const char* keys;  // the node's step comes before the second key
        zolkUser bobAfter;
    } cases[] = {
        {"]]q", withExp(players[1], 20000)}, {"][q", withExp(players[1], 20000)},
        {"]q", withExp(players[1], 20000)},  {"]2]q", bobWithFlag},
        {"]2[q", bobWithFlag},               {"]2q", bobWithFlag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        writeModulePlayers(players);
        keys = SteppedKeys{};
        keys.script.type(c.keys);
        keys.stepBeforeKey[1] = [&] {
            EXPECT_TRUE(
                onANode(zolkFile(), [](const faults::GameNode& node) { return raiseExperience(node, 1, 20000); }));
        };
        edit();
        EXPECT_EQ(moduleFileBytes(), bytesOf(std::vector{players[0], c.bobAfter, players[2]}));
    }
}

// A second operator deletes Ann while the first has Bob on the screen at
// position 1, where Cid stands now; another program empties the file. The
// first operator's change to Bob is then written nowhere, and the screen
// says so in red, with the pause.
TEST_F(EditorWriteBack, ARecordThatIsNoLongerThePlayerShownIsNeverWritten) {
    const auto secondOperatorDeletesAnn = [&] {
        ScriptedKeyboard otherKeys;
        otherKeys.type("Y");
        Console otherConsole(otherKeys);
        Dos other{otherConsole, m.fs, m.clock};
        mytemps otherCfg = cfg;
        KillZolk(other, &otherCfg, "Ann");
    };
    const auto nodeEmptiesTheFile = [&] {
        EXPECT_TRUE(onANode(zolkFile(), [](const faults::GameNode& node) { return node.rewriteInPlace(""); }));
    };
    const struct {
        const char* what;
        std::function<void()> step;
        const char* keys;  // the step comes before the third key; the pause is the fourth
        std::string after;
        const char* shownAfter;  // the name on the screen after the pause
    } cases[] = {
        {"a player before him deleted, then ]", secondOperatorDeletesAnn, "]5] q",
         bytesOf(std::vector{players[1], players[2]}), "Bob"},
        {"a player before him deleted, then Q", secondOperatorDeletesAnn, "]5Q ",
         bytesOf(std::vector{players[1], players[2]}), nullptr},
        {"the file emptied, then [", nodeEmptiesTheFile, "]5[ q", "", "No players"},
        {"the file emptied, then Q", nodeEmptiesTheFile, "]5Q ", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeModulePlayers(players);
        keys = SteppedKeys{};
        keys.script.type(c.keys);
        keys.stepBeforeKey[2] = c.step;
        edit();
        EXPECT_EQ(moduleFileBytes(), c.after);
        const Frame& told = atKey(3);
        EXPECT_EQ(textAt(told, 1, 22, 62), "Not saved: record 1 of ZOLKPPL.DAT is no longer this player.  ");
        EXPECT_TRUE(coloursAt(told, 1, 22, 60, 4));
        EXPECT_EQ(textAt(told, 1, 23, 6), "<MORE>");
        if (c.shownAfter) {
            EXPECT_NE(findRow(atKey(4), c.shownAfter), 0);
        }
    }
}

// The disk refuses the editor's write once: the error names the file in
// red, with the pause, and the changed player stays on the screen. The
// same key again writes it.
TEST_F(EditorWriteBack, AFailedWriteIsToldAndTheEditStaysToTryAgain) {
    for (const char* keys5 : {"]5] ]q", "]5Q Q"}) {
        SCOPED_TRACE(keys5);
        writeModulePlayers(players);
        FaultyIo io(m.moduleDir.path().string());
        io.failAt(FaultyIo::Call::write, 1);
        DosFs fs(m.moduleDir.path().string(), io);
        keys = SteppedKeys{};
        keys.script.type(keys5);
        edit(&fs);

        const Frame& told = atKey(3);
        const std::string error = "ERROR: Cannot write file: " + m.moduleDir.dos() + "ZOLKPPL.DAT";
        EXPECT_EQ(textAt(told, 1, 22, error.size()), error);
        EXPECT_TRUE(coloursAt(told, 1, 22, error.size(), 4));
        EXPECT_NE(findRow(told, "<MORE>"), 0);
        const Frame& again = atKey(4);
        EXPECT_EQ(textAt(again, 30, 4, 18), "File Position: [1]");
        EXPECT_EQ(textAt(again, 15, 5, 3), "Bob");
        EXPECT_EQ(textAt(again, 25, 15, 3), "Yes") << "the change is still on the screen";

        zolkUser bob = players[1];
        bob.WashroomYet = 1;
        EXPECT_EQ(moduleFileBytes(), bytesOf(std::vector{players[0], bob, players[2]}));
    }
}

}  // namespace
}  // namespace zolk::test
