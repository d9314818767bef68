/*
 * Host-list changes are checked against failing file calls: a FaultyHost routes the host directory
 * through a FaultyIo, and each Change in kChanges names the list bytes it starts from and should
 * end with, and runs the add or the removal on that faulty Dos. One test watches the list before
 * every call the change makes. Another counts each call kind in a clean run, then fails each of
 * those calls in turn and expects either a finished change or a reported error with the old list.
 * The last three pin the screen and the files for single failures.
 */
#include <gtest/gtest.h>

#include "hostlist/host_machine.h"
#include "hostlist/unreinst.h"
#include "support/faulty_io.h"

namespace zolk::test {
namespace {

using Call = FaultyIo::Call;

// A host machine whose host directory's files go through a FaultyIo.
struct FaultyHost : HostMachine {
    // Declared before faultyFs and faultyDos, which are built from it; members are built in
    // declaration order, so moving this line would hand them an unbuilt object.
    FaultyIo io{host.path().string()};
    DosFs faultyFs{moduleDir.path().string(), io};
    Dos faultyDos{con, faultyFs, clock};
};

// before and after give the list bytes around one change for a given machine, because the module's
// entry depends on its directory.
struct Change {
    const char* name;
    std::string (*before)(const HostMachine&);
    std::string (*after)(const HostMachine&);
    const char* listName;  // as the change spells the list and its side copy
    const char* sideName;
    // Takes the FaultyHost so the change runs on faultyDos, not on the machine's own Dos.
    void (*run)(FaultyHost&);
};

const Change kChanges[] = {
    {"add", [](const HostMachine&) -> std::string { return "OTHER\r\nTitle\r\n"; },
     [](const HostMachine& m) { return m.entry() + "OTHER\r\nTitle\r\n"; }, "3RDPARTY.DAT", "3RDPARTY.DAX",
     [](FaultyHost& m) { m.add(&m.faultyDos); }},
    {"removal", [](const HostMachine& m) { return m.entry() + "OTHER\r\n"; },
     [](const HostMachine&) -> std::string { return "OTHER\r\n"; }, "3rdparty.dat", "3rdparty.dax",
     [](FaultyHost& m) { m.takeOut("Y", &m.faultyDos); }},
};

// The call kinds that every change is expected to make at least once and that are failed one at a
// time.
const Call kCalls[] = {Call::open, Call::read, Call::write, Call::fsync, Call::rename};

// The screen at the pause that ends the change.
const Frame& pauseScreen(const HostMachine& m) { return m.keys.screenAtWait(m.keys.keysRead() - 1); }

TEST(HostListFaults, TheListHoldsItsOldOrItsNewContentAtEveryStep) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        FaultyHost m;
        const std::string before = change.before(m), after = change.after(m);
        m.writeList(before);
        int steps = 0;
        // Runs before each call the change makes through the FaultyIo, so it sees the list at
        // every point where the program could stop.
        m.io.beforeCall = [&](const FaultyIo::Made&) {
            ++steps;
            const std::optional<std::string> now = m.list();
            EXPECT_TRUE(now == before || now == after) << "a stop here would leave: " << now.value_or("(no list)");
        };
        change.run(m);
        // Guards against the hook never running, which would let the check inside it pass without
        // testing anything.
        EXPECT_GT(steps, 5);
        EXPECT_EQ(m.list(), after);
        EXPECT_EQ(m.hostNames(), std::set<std::string>{"3RDPARTY.DAT"});
    }
}

TEST(HostListFaults, EveryFailingCallIsReportedAndLeavesTheListAsItWas) {
    for (const Change& change : kChanges) {
        for (std::size_t k = 0; k < std::size(kCalls); ++k) {
            int calls = 0;
            {
                // A clean run of the same change gives how many calls of this kind it makes, so n
                // below covers each one exactly once.
                FaultyHost clean;
                clean.writeList(change.before(clean));
                change.run(clean);
                calls = clean.io.count(kCalls[k]);
            }
            EXPECT_GT(calls, 0) << change.name << " makes no " << FaultyIo::nameOf(kCalls[k]) << " call";
            for (int n = 1; n <= calls; ++n) {
                SCOPED_TRACE(std::string(change.name) + ", " + FaultyIo::nameOf(kCalls[k]) + " call " + std::to_string(n) + " fails");
                FaultyHost m;
                const std::string before = change.before(m);
                m.writeList(before);
                m.io.failAt(kCalls[k], n);
                change.run(m);
                EXPECT_EQ(m.keys.keysLeft(), 0u);
                const std::string screen = screenText(pauseScreen(m));
                if (screen.find("Done!") != std::string::npos) {
                    // A step with a way round it (a staging file that cannot
                    // be made sends the new content into the file itself).
                    EXPECT_EQ(m.list(), change.after(m));
                    EXPECT_EQ(m.hostNames(), std::set<std::string>{"3RDPARTY.DAT"});
                    continue;
                }
                const bool namesList = screen.find("ERROR: Cannot open file: " + m.host.dos() + change.listName) !=
                                       std::string::npos;
                const bool namesSideCopy = screen.find("ERROR: Cannot open file: " + m.host.dos() +
                                                       change.sideName) != std::string::npos;
                EXPECT_TRUE(namesList || namesSideCopy) << screen;
                EXPECT_EQ(screen.find("Done!"), std::string::npos);
                // The cursor is still on the pause screen's row, so nothing was printed after the
                // pause.
                EXPECT_EQ(m.con.cursorRow(), pauseScreen(m).cursorRow());
                EXPECT_EQ(m.list(), before);
                // Nothing is left behind, not even the side copy: the list
                // stands as it was, so no lock needs to keep the nodes away.
                EXPECT_EQ(m.hostNames(), std::set<std::string>{"3RDPARTY.DAT"});
            }
        }
    }
}

// With the list written fresh by a reinstall, the second write is the one that fails.
TEST(HostListFaults, AFailedWriteOfTheNewListIsShownInsteadOfDone) {
    FaultyHost m;
    m.writeList("OTHER\r\n");
    m.io.failAt(Call::write, 2);  // the first is the side copy's
    // R starts the reinstall; the space answers the pause that ends it.
    m.keys.type("R").press(' ');
    m.run([&](Dos&) { UnReInst(m.faultyDos); });
    const Frame& s = pauseScreen(m);
    EXPECT_EQ(rowOf(s, 6), "Adding to dat file now!");
    EXPECT_EQ(rowOf(s, 7), "ERROR: Cannot open file: " + m.host.dos() + "3RDPARTY.DAT");
    EXPECT_TRUE(coloursAt(s, 1, 7, 25, 10));
    // The failure's reason is shown on the row under the error.
    EXPECT_EQ(rowOf(s, 8), "No space left on device");
    EXPECT_EQ(rowOf(s, 9), "<MORE>");
    EXPECT_EQ(m.list(), "OTHER\r\n");
    // The failed add also removes its side copy.
    EXPECT_EQ(m.sideCopy(), std::nullopt);
}

TEST(HostListFaults, ASideCopyThatIsNotWholeStopsTheRemoval) {
    FaultyHost m;
    const std::string before = m.entry() + "OTHER\r\n";
    m.writeList(before);
    m.io.failAt(Call::read, 1);  // the side copy cannot be read from the list
    m.takeOut("Y", &m.faultyDos);
    const Frame& s = pauseScreen(m);
    // The error follows the typed Y directly, so the removal stopped right after its confirmation.
    EXPECT_NE(screenText(s).find("[N]: YERROR: Cannot open file: " + m.host.dos() + "3rdparty.dax"), std::string::npos);
    EXPECT_EQ(screenText(s).find("Done!"), std::string::npos);
    EXPECT_EQ(m.list(), before);
}

// Failing the second open, the list's own after its side copy, must not be taken as a missing list
// that the add could start over empty.
TEST(HostListFaults, AListThatIsThereButCannotBeReadIsNeverEmptied) {
    FaultyHost m;
    const std::string before = m.entry() + "OTHER\r\n";
    m.writeList(before);
    m.io.failAt(Call::open, 2);  // the list, after its side copy
    m.add(&m.faultyDos);
    EXPECT_NE(screenText(pauseScreen(m)).find("ERROR: Cannot open file: " + m.host.dos() + "3RDPARTY.DAT"),
              std::string::npos);
    EXPECT_NE(screenText(pauseScreen(m)).find("Permission denied"), std::string::npos);
    EXPECT_EQ(m.list(), before);
}

}  // namespace
}  // namespace zolk::test
