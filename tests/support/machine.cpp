/*
 * Supports the test machine. Each constructor roots the DOS file system at the machine's own
 * temporary directory, or at a given one, and picks the default, given or real system calls and
 * drive table. Free helpers read and write whole files, open DosFiles in any mode, list
 * directories, and inspect a screen frame by row text, found text and cell colours.
 */
#include <gtest/gtest.h>

#include "support/machine.h"


#include <fcntl.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace zolk::test {

// moduleDir is declared before fs, so it already exists when fs takes its path.
Machine::Machine() : fs(moduleDir.path().string()) {}
Machine::Machine(SysIo& io) : fs(moduleDir.path().string(), io) {}
// moduleDir is still created here, but fs works in workIn.
Machine::Machine(const std::filesystem::path& workIn, DriveTable drives)
    : fs(workIn.string(), SysIo::real(), std::move(drives)) {}

std::string Machine::row(int number) const { return rowOf(con.frame(), number); }

std::string rowOf(const Frame& screen, int row) {
    // Strips only trailing blanks, and leading blanks stay.
    std::string text = screen.rowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void Machine::reportScriptExhausted() const {
    ADD_FAILURE() << "the program waited for a key that the script does not hold; the screen:\n" << con.frame();
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened yields an empty string, with no error raised.
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // An existing file is cut to zero before the bytes are written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

DosFile openAnyMode(const std::filesystem::path& path, OpenMode mode, SysIo& io) {
    const bool writes = mode == OpenMode::writeBinary || mode == OpenMode::writeText;
    // Update opens read-write without creating or cutting, the two writing modes create or cut,
    // and every other mode opens read-only.
    const int flags = mode == OpenMode::updateBinary ? O_RDWR : writes ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
    // O_CLOEXEC keeps the descriptor from surviving an exec.
    const int fd = io.open(path.c_str(), flags | O_CLOEXEC, 0666);
    // A failed open returns a default-constructed DosFile.
    return fd < 0 ? DosFile() : DosFile(io, fd, mode);
}

std::vector<std::string> entriesOf(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    // directory_iterator yields names in no fixed order and skips "." and "..", so sorting makes
    // the list comparable.
    std::sort(names.begin(), names.end());
    return names;
}

int findRow(const Frame& screen, const std::string& text) {
    // Rows are numbered from 1 through kScreenHeight.
    for (int r = 1; r <= kScreenHeight; ++r)
        if (screen.rowText(r).find(text) != std::string::npos) return r;
    return 0;
}

std::string textAt(const Frame& screen, int col, int row, std::size_t length) {
    // col counts from 1, so the text starts at index col - 1, and it comes back shorter when the
    // row ends first.
    return screen.rowText(row).substr(static_cast<std::size_t>(col - 1), length);
}

::testing::AssertionResult coloursAt(const Frame& screen, int col, int row, std::size_t length, int fg, int bg) {
    for (std::size_t i = 0; i < length; ++i) {
        const Cell& cell = screen.cell(col + static_cast<int>(i), row);
        // Stops at the first cell whose foreground or background differs and reports its position,
        // character and colours.
        if (cell.fg != fg || cell.bg != bg)
            return ::testing::AssertionFailure() << "cell (" << col + static_cast<int>(i) << ", " << row << ") '"
                                                 << static_cast<char>(cell.ch) << "' has colours " << int(cell.fg)
                                                 << "/" << int(cell.bg) << ", expected " << fg << "/" << bg;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace zolk::test
