#pragma once
// A whole DOS machine for tests: a console typed at by a script, a module
// directory of its own under /tmp that stands for the current directory, and
// a clock that counts its waits instead of sleeping.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen_talk.h"
#include "platform/dos.h"
#include "platform/program_end.h"
#include "platform/scripted_keyboard.h"
#include "scratch/scratch_dir.h"

namespace zolk::test {

using TempDir = ScratchDir;

class CountingClock : public Clock {
public:
    void sleepSeconds(int seconds) override { slept += seconds; }
    int slept = 0;
};

struct Machine {
    Machine();
    // A machine whose file system goes through the given system calls (a
    // FaultyIo, to make a write fail).
    explicit Machine(SysIo& io);
    // A machine that works in another directory, on the drives of a table.
    Machine(const std::filesystem::path& workIn, DriveTable drives);
    TempDir moduleDir;
    ScriptedKeyboard keys;
    Console con{keys};
    DosFs fs;
    CountingClock clock;
    Dos dos{con, fs, clock};
    // The file layer's work on the machine's screen, as the screens hand it in.
    ScreenTalk talk{con};
    FileWork work{fs, clock, talk};

    // Runs a screen or operation until it returns, or ends the program; the
    // exit status in the second case. A wait for a key that the script does
    // not hold fails the test.
    template <typename F>
    std::optional<int> run(F&& body) {
        try {
            body(dos);
        } catch (const ProgramEnd& end) {
            return end.status;
        } catch (const KeyScriptExhausted&) {
            reportScriptExhausted();
            return std::nullopt;
        }
        return std::nullopt;
    }

    // Runs a screen that is expected to be left waiting for a key once the
    // script is used up; fails the test if it returns or ends instead.
    template <typename F>
    void runUntilWait(F&& body) {
        try {
            body(dos);
        } catch (const ProgramEnd& end) {
            ADD_FAILURE() << "the program ended with status " << end.status << " instead of waiting for a key";
            return;
        } catch (const KeyScriptExhausted&) {
            return;
        }
        ADD_FAILURE() << "the screen returned instead of waiting for a key";
    }

    // A row of the screen without its trailing blanks.
    std::string row(int row) const;

private:
    void reportScriptExhausted() const;
};

// Whole-file helpers for fixtures and checks.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
// A file of a Linux path opened in any mode through io, for tests of
// DosFile itself: a writing mode creates the file or cuts it, update opens
// it as it is. The program opens a data file to write it only in the file
// layer.
DosFile openAnyMode(const std::filesystem::path& path, OpenMode mode, SysIo& io = SysIo::real());
// The names in a directory, sorted: what an "ls" would show.
std::vector<std::string> entriesOf(const std::filesystem::path& directory);

// A row of a screen without its trailing blanks.
std::string rowOf(const Frame& screen, int row);

// The text of a row from a column on, as many characters as the expected
// text has, for EXPECT_EQ.
std::string textAt(const Frame& screen, int col, int row, std::size_t length);
// The first row (1-25) whose text holds the given text, or 0.
int findRow(const Frame& screen, const std::string& text);
// Each cell of a run has the given colours.
::testing::AssertionResult coloursAt(const Frame& screen, int col, int row, std::size_t length, int fg, int bg = 0);

}  // namespace zolk::test
