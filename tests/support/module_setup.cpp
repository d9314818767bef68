/*
 * Test helpers that set up a module's machine and read back what it left. writeModuleConfig puts a
 * configuration record into the machine's file system. The other helpers build inputs: text with
 * placeholders filled, a drive table, and a DOS directory of an exact length. They also read
 * results: the screen as one string, and host directories looked up by comparing names in capitals
 * through upperCase.
 */
#include "support/module_setup.h"

#include <algorithm>

#include "config/configfile.h"

namespace zolk::test {

void writeModuleConfig(Machine& m, const std::string& tarqsdir, const std::string& zolksdir) {
    mytemps rec{};
    mytset(&rec);
    setField(rec.tarqsdir, tarqsdir.c_str());
    setField(rec.zolksdir, zolksdir.c_str());
    // The encoded record must be exactly 1112 bytes; if it is not, the gtest assertion returns
    // from this function before anything is written.
    ASSERT_EQ(encodeMytemps(rec).size(), 1112u);
    ASSERT_TRUE(writeConfigFile(m.fs, "ZOLKVALS.CFG", rec));
}

std::string withPlace(std::string text, std::string_view name, std::string_view replacement) {
    // Each pass searches from the start for the first occurrence that is left, so the loop ends
    // once no occurrence remains.
    for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), replacement);
    return text;
}

DriveTable driveTable(const std::string& list) {
    DriveTable table;
    const std::optional<std::string> wrong = table.addList(list);
    // addList returns a message for a bad list; the streamed *wrong is only evaluated when the
    // expectation fails, which is when a message is there.
    EXPECT_FALSE(wrong) << *wrong;
    return table;
}

std::string dosDirOfLength(std::size_t length) {
    std::string dir = "C:\\";
    // Needs length of at least 3 for "C:\". For 13, left is 10: a part of 9 would leave 1, so the
    // part is cut to 8, giving "DDDDDDD\". Then "D\" uses the last 2, and the total is 3+8+2=13.
    for (std::size_t left = length - dir.size(); left > 0;) {
        std::size_t part = std::min<std::size_t>(left, 9);  // eight characters and the backslash
        // A part of 1 would add a backslash with no name before it.
        if (left - part == 1) part = 8;                     // leave no backslash alone
        dir += std::string(part - 1, 'D') + "\\";
        left -= part;
    }
    return dir;
}

std::string screenText(const Frame& screen) {
    std::string text;
    // Rows are joined with nothing between them, in order from 1 to kScreenHeight.
    for (int row = 1; row <= kScreenHeight; ++row) text += screen.rowText(row);
    return text;
}

std::string upperCase(std::string text) {
    // The cast to unsigned char keeps bytes above 127 valid input for std::toupper.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::optional<std::string> readIgnoringCase(const std::filesystem::path& dir, const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (upperCase(entry.path().filename().string()) == upperCase(name)) return readFile(entry.path());
    return std::nullopt;
}

std::set<std::string> upperCaseNames(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.insert(upperCase(entry.path().filename().string()));
    return names;
}

}  // namespace zolk::test
