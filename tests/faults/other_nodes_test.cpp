// The game programs on other nodes of the board, as child processes, work
// on "ZOLKPPL.DAT" and "3RDPARTY.DAT" while the utility counts, writes and
// deletes players and adds and removes its entry in the host's list. Each
// node honours the lock: it waits while the side name is there, makes it,
// reads the file (and finds it whole), appends a record or an entry of its
// own, or rewrites the file in place, and deletes the lock. At the end every
// record and entry that a node appended is there exactly once and whole,
// and the utility's own changes are all there.
//
// The rules let the utility take over a lock that is still there after its
// three waits of a second; then two programs hold it and nothing is promised
// (lock_takeover_test.cpp shows that case on purpose). On this board no node
// keeps its lock that long: a node holds it for well under a millisecond,
// pauses 20 to 40 ms between rounds and looks for a busy lock every 2 ms,
// and a second of the utility's clock lasts 50 ms, or until the node that
// holds the lock lets it go if that takes longer, as it may when a loaded
// machine stalls the node. The utility finds a node's lock now and then and
// waits for it, the nodes wait for the utility's locks often, and no lock is
// taken from its holder: every node checks, when it lets its lock go, that
// the lock is still the one it made.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "faults/game_node.h"
#include "faults/outcome_checks.h"
#include "support/machine.h"
#include "support/module_setup.h"

namespace zolk::faults {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

// A node's lock holds its name; the utility's locks are empty or copies.
bool heldByANode(const std::filesystem::path& lock) {
    std::error_code error;
    return std::filesystem::exists(lock, error) && slurp(lock).starts_with("node ");
}

// The utility's clock on a board whose nodes never keep a lock for a second.
class BoardClock : public Clock {
public:
    void sleepSeconds(int seconds) override {
        waits += seconds;
        ::usleep(static_cast<useconds_t>(seconds) * 50000);
        const auto giveUpAt = std::chrono::steady_clock::now() + 30s;
        while (heldByANode(lock) && std::chrono::steady_clock::now() < giveUpAt) ::usleep(200);
    }
    std::filesystem::path lock;  // the shared file's
    int waits = 0;
};

// Where the files lie: in memory when the system has a place for that, so
// that a disk kept busy by other programs cannot stall a node for long while
// it holds its lock.
std::filesystem::path inMemory() {
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
               ? std::filesystem::path("/dev/shm")
               : std::filesystem::temp_directory_path();
}

// The utility's side of the board: the module and host directories, and a
// console answered by a script.
struct Utility {
    TempDir module{inMemory()}, host{inMemory()};
    ScriptedKeyboard keys;
    Console con{keys};
    DosFs fs{module.path().string()};
    BoardClock clock;
    Dos dos{con, fs, clock};

    // Runs a change with the keys typed; the exit status if it ended the
    // program.
    template <typename F>
    std::optional<int> run(const std::string& typed, F&& change) {
        keys.type(typed);
        try {
            change(dos);
        } catch (const ProgramEnd& end) {
            return end.status;
        } catch (const KeyScriptExhausted&) {
            ADD_FAILURE() << "the utility waited for a key nobody would type";
        }
        return std::nullopt;
    }
};

// The operator's keys space the utility's changes out; nodes that queued
// behind one of them are done before the next.
void operatorPause() { ::usleep(10000); }

constexpr int kNodes = 2;
constexpr int kUtilityRounds = 25;
constexpr int kLeastNodeRounds = 30;

// What a node appends in its round: a record or a two-line entry that no
// other node or round would write.
using Addition = std::string (*)(int node, int round);
// The whole file holds whole records or whole lines only.
using Wholeness = bool (*)(const std::string& file);

// A node's log, one line per event: "A round" for an addition made, "T" for
// a file found not whole, "O" for its lock found taken over, "G" for giving
// up on a lock that never went.
struct NodeLog {
    std::vector<int> appended;
    int torn = 0, takenOver = 0, gaveUp = 0;
};

NodeLog readLog(const std::filesystem::path& path) {
    NodeLog log;
    std::istringstream lines(slurp(path));
    for (std::string event; lines >> event;) {
        if (event == "A") {
            int round = 0;
            lines >> round;
            log.appended.push_back(round);
        }
        log.torn += event == "T";
        log.takenOver += event == "O";
        log.gaveUp += event == "G";
    }
    return log;
}

// The node's life: until the stop file is there (and it has had its share
// of rounds), it takes the lock, appends, reads or rewrites in turn, lets
// the lock go and pauses a little.
int runNode(const GameNode& node, int number, Addition addition, Wholeness whole, const std::filesystem::path& stop,
            const std::filesystem::path& logPath) {
    std::ofstream log(logPath);
    std::minstd_rand pause(static_cast<unsigned>(number + 1));
    const auto giveUpAt = std::chrono::steady_clock::now() + 60s;
    for (int round = 0; round < kLeastNodeRounds || !std::filesystem::exists(stop); ++round) {
        if (!node.lock(giveUpAt)) {
            log << "G\n";
            break;
        }
        switch (round % 3) {
        case 0:
            if (node.append(addition(number, round))) log << "A " << round << "\n";
            break;
        case 1:
            if (!whole(node.read())) log << "T\n";
            break;
        default: {
            const std::string bytes = node.read();
            if (!whole(bytes)) log << "T\n";
            node.rewriteInPlace(bytes);
        }
        }
        if (!node.unlock()) log << "O\n";
        log.flush();
        ::usleep(static_cast<useconds_t>(20000 + pause() % 20000));
    }
    return 0;
}

// Nodes working on one file in child processes until stop() is called.
class Nodes {
public:
    Nodes(const std::filesystem::path& file, Addition addition, Wholeness whole) {
        for (int number = 0; number < kNodes; ++number) {
            const pid_t pid = ::fork();
            if (pid == 0)
                ::_exit(runNode(GameNode(file, "node " + std::to_string(number)), number, addition, whole,
                                logs_ / "stop", logs_ / std::to_string(number)));
            pids_.push_back(pid);
        }
    }
    ~Nodes() { stop(); }

    // Tells the nodes to end and waits for them; their logs.
    std::vector<NodeLog> stop() {
        if (pids_.empty()) return {};
        spill(logs_ / "stop", "");
        std::vector<NodeLog> logs;
        for (std::size_t number = 0; number < pids_.size(); ++number) {
            int status = 0;
            ::waitpid(pids_[number], &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "node " << number;
            logs.push_back(readLog(logs_ / std::to_string(number)));
        }
        pids_.clear();
        return logs;
    }

private:
    TempDir logs_;
    std::vector<pid_t> pids_;
};

// What the nodes' logs must tell: whole files, no lock waited for in vain,
// no lock taken from a node (none held one for three of the utility's
// seconds), and a fair share of additions.
void expectFairNodes(const std::vector<NodeLog>& logs) {
    for (const NodeLog& log : logs) {
        EXPECT_EQ(log.torn, 0) << "a node found the file not whole while it held the lock";
        EXPECT_EQ(log.gaveUp, 0) << "a node waited for the lock in vain";
        EXPECT_EQ(log.takenOver, 0) << "the utility took a node's lock without waiting it out";
        EXPECT_GE(log.appended.size(), static_cast<std::size_t>(kLeastNodeRounds / 3));
    }
}

// ---- the player file ----

zolkUser nodeRecord(int node, int round) {
    return modulePlayerNamed("Node" + std::to_string(node) + "-" + std::to_string(round), 100000 * (node + 1) + round);
}

bool wholeRecords(const std::string& file) {
    if (file.size() % kZolkUserSize != 0) return false;
    for (std::size_t at = 0; at < file.size(); at += kZolkUserSize)
        if (playerName(decodeZolkUser(reinterpret_cast<const std::uint8_t*>(file.data() + at))).empty()) return false;
    return true;
}

TEST(OtherNodes, ThePlayerFileLosesNoRecordWhileTheUtilityCountsWritesAndDeletes) {
    Utility u;
    mytemps cfg{};
    setField(cfg.zolksdir, u.module.dos());
    std::string start;
    for (int k = 0; k < 10; ++k) start += recordBytes(modulePlayerNamed("Owner" + std::to_string(k), k));
    for (int r = 0; r < kUtilityRounds; ++r) start += recordBytes(modulePlayerNamed("Victim" + std::to_string(r), r));
    const std::filesystem::path file = u.module / "ZOLKPPL.DAT";
    spill(file, start);
    u.clock.lock = u.module / "ZOLKPPL.DAX";

    Nodes nodes(file, [](int node, int round) { return recordBytes(nodeRecord(node, round)); }, wholeRecords);
    std::map<int, zolkUser> owners;
    for (int k = 0; k < 10; ++k) owners[k] = modulePlayerNamed("Owner" + std::to_string(k), k);
    int shortCounts = 0, failedDeletes = 0;
    for (int r = 0; r < kUtilityRounds; ++r) {
        // Nodes only add records, and the utility has deleted r of its own.
        if (getlastacc(u.dos, &cfg) + 1 < 10 + kUtilityRounds - r) ++shortCounts;
        operatorPause();
        const zolkUser owner = modulePlayerNamed("Owner" + std::to_string(r % 10), 1000 + r);
        EXPECT_EQ(saveChangedFields(u.dos, &cfg, owners[r % 10], owner, r % 10), WriteBack::written);
        owners[r % 10] = owner;
        operatorPause();
        // The space, for the pause of a failure, is ignored by the next question.
        if (u.run("Y ", [&](Dos& dos) { KillZolk(dos, &cfg, "Victim" + std::to_string(r)); })) ++failedDeletes;
        operatorPause();
    }
    const std::vector<NodeLog> logs = nodes.stop();
    expectFairNodes(logs);
    ::testing::Test::RecordProperty("utilityWaits", u.clock.waits);
    EXPECT_EQ(shortCounts, 0) << "a count missed records";
    EXPECT_EQ(failedDeletes, 0) << "a delete failed";

    const std::string bytes = slurp(file);
    ASSERT_TRUE(wholeRecords(bytes));
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(bytes.substr(k * kZolkUserSize, kZolkUserSize), recordBytes(owners[k]))
            << "Owner" << k << " lost its last write";
    std::multiset<std::string> rest, appended;
    for (std::size_t at = 10 * kZolkUserSize; at < bytes.size(); at += kZolkUserSize)
        rest.insert(bytes.substr(at, kZolkUserSize));
    for (int node = 0; node < kNodes; ++node)
        for (const int round : logs[node].appended) appended.insert(recordBytes(nodeRecord(node, round)));
    EXPECT_EQ(test::entriesOf(u.module.path()), std::vector<std::string>{"ZOLKPPL.DAT"})
        << "a lock or side copy was left";
    EXPECT_EQ(rest.size(), appended.size()) << "records were lost or came twice, or a victim stayed";
    EXPECT_TRUE(rest == appended) << "the records behind the utility's own are not the nodes' ones, each once";
}

// ---- the host's list of modules ----

std::string nodeEntry(int node, int round) {
    const std::string id = std::to_string(node) + "-" + std::to_string(round);
    return "C:\\NODE" + id + "\\GAME.EXE *\r\n`2Node game " + id + "\r\n";
}

bool wholeLines(const std::string& file) {
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = file.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    return (file.empty() || file.ends_with("\r\n")) && lines % 2 == 0;
}

TEST(OtherNodes, TheHostListLosesNoEntryWhileTheUtilityAddsAndRemovesItsOwn) {
    Utility u;
    const World w{u.module.path(), u.host.path()};
    spill(u.module / "ZOLKVALS.CFG", configBytes(worldConfig(w)));
    const std::string others = otherModules(4000);
    const std::filesystem::path file = u.host / "3RDPARTY.DAT";
    spill(file, others);
    u.clock.lock = u.host / "3RDPARTY.DAX";

    Nodes nodes(file, nodeEntry, wholeLines);
    int failedChanges = 0;
    auto done = [&] {
        const std::string shown = test::screenText(u.keys.screenAtWait(u.keys.keysRead() - 1));
        if (shown.find("Done!") == std::string::npos) ++failedChanges;
    };
    for (int r = 0; r <= kUtilityRounds; ++r) {
        u.run(" ", [&](Dos& dos) { DatAdd(dos, w.hostDos().c_str(), w.moduleDos().c_str()); });
        done();
        operatorPause();
        if (r == kUtilityRounds) break;  // the last add stays
        u.run("Y ", [](Dos& dos) { TakeOut(dos); });
        done();
        operatorPause();
    }
    const std::vector<NodeLog> logs = nodes.stop();
    expectFairNodes(logs);
    ::testing::Test::RecordProperty("utilityWaits", u.clock.waits);
    EXPECT_EQ(failedChanges, 0) << "an add or a removal failed";

    const std::string bytes = slurp(file);
    ASSERT_TRUE(wholeLines(bytes));
    EXPECT_EQ(test::entriesOf(u.host.path()), std::vector<std::string>{"3RDPARTY.DAT"})
        << "a lock or side copy was left";
    ASSERT_TRUE(bytes.starts_with(moduleEntry(w) + others)) << "the module's entry or the other modules were lost";
    std::multiset<std::string> rest, appended;
    for (std::size_t at = moduleEntry(w).size() + others.size(); at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", bytes.find("\r\n", at) + 2) + 2;
        rest.insert(bytes.substr(at, end - at));
        at = end;
    }
    for (int node = 0; node < kNodes; ++node)
        for (const int round : logs[node].appended) appended.insert(nodeEntry(node, round));
    EXPECT_EQ(rest.size(), appended.size()) << "entries were lost or came twice";
    EXPECT_TRUE(rest == appended) << "the entries behind the others are not the nodes' ones, each once";
}

}  // namespace
}  // namespace zolk::faults
