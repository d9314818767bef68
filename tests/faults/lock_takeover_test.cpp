// The one case in which the rules allow two holders of a lock: a holder that
// keeps it past three waits of a second loses it to the one that waits. The
// waiting side goes ahead while the first still believes it holds the lock.
// What the rules promise is only the waiting: three waits, then the lock is
// emptied and taken, and the taker's own change is made. These tests play
// the other holder step by step (a game node in this process, acting at a
// chosen moment) to show what then happens, and that a rewrite which finds
// the file or its side copy changed by the other holder gives up rather
// than put back what it read. A change the other holder makes between that
// last look and the rename itself would still be lost; nothing here can
// promise otherwise.
#include <gtest/gtest.h>

#include "faults/game_node.h"
#include "faults/outcome_checks.h"
#include "support/faulty_io.h"
#include "support/machine.h"
#include "support/module_setup.h"

namespace zolk::faults {
namespace {

using namespace std::chrono_literals;
using test::FaultyIo;
using test::Machine;
using test::TempDir;

// A clock that counts its waits and lets a test act during them.
class SteppingClock : public Clock {
public:
    void sleepSeconds(int seconds) override {
        waits += seconds;
        if (duringWait) duringWait(waits);
    }
    int waits = 0;
    std::function<void(int)> duringWait;
};

// Keys that let a test act while the operator is about to answer.
class HesitatingKeys : public KeySource {
public:
    explicit HesitatingKeys(ScriptedKeyboard& keys) : keys_(keys) {}
    KeyPress readKey(Screen& screen) override {
        if (beforeKey) std::exchange(beforeKey, nullptr)();
        return keys_.readKey(screen);
    }
    void present(Screen& screen) override { keys_.present(screen); }
    std::function<void()> beforeKey;

private:
    ScriptedKeyboard& keys_;
};

GameNode::Deadline soon() { return std::chrono::steady_clock::now() + 5s; }

struct PlayerFile : ::testing::Test {
    Machine m;
    SteppingClock clock;
    FaultyIo io;
    DosFs fs{m.moduleDir.path().string(), io};
    Dos dos{m.con, fs, clock};
    mytemps cfg{};
    const std::filesystem::path file = m.moduleDir / "ZOLKPPL.DAT";
    GameNode node{file, "node 2"};
    const std::string start = players(3000, true);

    void SetUp() override {
        setField(cfg.zolksdir, m.moduleDir.dos());
        spill(file, start);
    }
};

TEST_F(PlayerFile, ALockHeldPastTheWaitsIsTakenOverAndBothHoldersWrite) {
    ASSERT_TRUE(node.lock(soon()));
    const zolkUser saved = modulePlayerNamed("Player0", 4242);
    EXPECT_EQ(saveChangedFields(dos, &cfg, modulePlayerNamed("Player0", 0), saved, 0), WriteBack::written);

    // What the rules promise: three waits, then the lock is taken and the
    // utility's write is made; it lets the lock go when it is done.
    EXPECT_EQ(clock.waits, 3);
    EXPECT_EQ(slurp(file).substr(0, kZolkUserSize), recordBytes(saved));
    EXPECT_FALSE(std::filesystem::exists(node.lockPath()));
    // What then happens: the node, which still believes it holds the lock,
    // appends its record. Both writes stand here only because they touch
    // different bytes.
    EXPECT_FALSE(node.holdsLock());
    const std::string late = recordBytes(modulePlayerNamed("Late", 1));
    ASSERT_TRUE(node.append(late));
    EXPECT_EQ(slurp(file), recordBytes(saved) + start.substr(kZolkUserSize) + late);
}

TEST_F(PlayerFile, ALockLetGoDuringTheWaitsIsTakenWithoutATakeover) {
    ASSERT_TRUE(node.lock(soon()));
    clock.duringWait = [&](int waits) {
        if (waits == 2) {
            ASSERT_TRUE(node.unlock());
        }
    };
    m.keys.type("Y");
    EXPECT_EQ(m.run([&](Dos&) { KillZolk(dos, &cfg, kVictim); }), std::nullopt);
    EXPECT_EQ(clock.waits, 2);
    EXPECT_EQ(slurp(file), players(3000, false));
    EXPECT_EQ(test::entriesOf(m.moduleDir.path()), std::vector<std::string>{"ZOLKPPL.DAT"});
}

TEST_F(PlayerFile, ADeleteThatFindsTheFileChangedByTheOtherHolderGivesUp) {
    ASSERT_TRUE(node.lock(soon()));
    const std::string late = recordBytes(modulePlayerNamed("Late", 1));
    // While the utility writes the new content, the node appends a record.
    io.beforeCall = [&](const FaultyIo::Made& call) {
        if (call.call == FaultyIo::Call::fsync && call.number == 1) {
            ASSERT_TRUE(node.append(late));
        }
    };
    m.keys.type("Y ");
    EXPECT_EQ(m.run([&](Dos&) { KillZolk(dos, &cfg, kVictim); }), 0);
    EXPECT_EQ(clock.waits, 3);
    EXPECT_EQ(slurp(file), start + late) << "the delete put back what it had read over the node's record";
    const std::string shown = test::screenText(m.con.frame());
    EXPECT_NE(shown.find("Sorry but the file " + m.moduleDir.dos() + "ZOLKPPL.DAT was not changed!"), std::string::npos)
        << shownRows(shown);
    EXPECT_NE(shown.find("Another program took the lock of this file over meanwhile."), std::string::npos);
    EXPECT_EQ(shown.find("was not found"), std::string::npos);
    // The lock the utility made when it took over is its own, and goes;
    // the node finds it is not its own any more.
    EXPECT_FALSE(std::filesystem::exists(node.lockPath()));
    EXPECT_FALSE(node.holdsLock());
}

TEST(HostListTakeover, ARemovalWhoseSideCopyWasTakenOverWhileTheOperatorThoughtLeavesTheListWhole) {
    ScriptedKeyboard keys;
    HesitatingKeys hesitating(keys);
    Console con(hesitating);
    TempDir module, host;
    DosFs fs(module.path().string());
    SteppingClock clock;
    Dos dos{con, fs, clock};
    const World w{module.path(), host.path()};
    spill(module / "ZOLKVALS.CFG", configBytes(worldConfig(w)));
    const std::string before = otherModules(2000) + moduleEntry(w) + otherModules(2000, 100);
    spill(host / "3RDPARTY.DAT", before);
    GameNode node(host / "3RDPARTY.DAT", "node 2");
    const std::string nodesEntry = "C:\\NODE2\\GAME.EXE *\r\n`2Node game\r\n";

    // The removal makes its side copy, then asks. The operator hesitates;
    // a node waits its three seconds, takes the lock over and, still
    // holding it, appends its entry.
    hesitating.beforeKey = [&] {
        node.takeOver();
        ASSERT_TRUE(node.append(nodesEntry));
    };
    keys.type("Y ");
    try {
        TakeOut(dos);
    } catch (const KeyScriptExhausted&) {
        ADD_FAILURE() << "the removal waited for a key nobody would type";
    }
    const std::string shown = test::screenText(con.frame());
    EXPECT_NE(shown.find("ERROR: Cannot open file: " + w.hostDos() + "3rdparty.dat"), std::string::npos)
        << shownRows(shown);
    EXPECT_NE(shown.find("Another program took the lock of this file over meanwhile."), std::string::npos);
    EXPECT_EQ(shown.find("Done!"), std::string::npos);
    EXPECT_EQ(slurp(host / "3RDPARTY.DAT"), before + nodesEntry)
        << "the list was written from a side copy that was not the list's any more";
    EXPECT_TRUE(node.unlock()) << "the utility touched the node's lock";
    EXPECT_EQ(test::entriesOf(host.path()), std::vector<std::string>{"3RDPARTY.DAT"});
}

}  // namespace
}  // namespace zolk::faults
