#pragma once
// The rules a change keeps whatever fails on the way, checked on the files
// it leaves and on what the operator saw:
// - the file holds exactly its old bytes or exactly its new bytes;
// - old bytes come with an error on the screen and never with the change's
//   success text, new bytes with the success text and no error; a change
//   that ends the program ends it with status 0;
// - no file is left that was not there before, but the side copy where the
//   rules keep it: a list's side copy stays after a failed list change, as
//   the list's lock (as after a declined removal), holding the old list or,
//   when making it was what failed, the start of it; once the list itself
//   failed it holds the whole old list. The player delete's fatal report
//   removes its side copy. After a change that went through, a side copy is
//   left only when removing it was what failed, and the rules leave a side
//   name that cannot be deleted unreported.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "faults/fault_world.h"
#include "support/module_setup.h"

namespace zolk::faults {

using test::readIgnoringCase;

inline std::string upper(std::string text) { return test::upperCase(std::move(text)); }

// The files of both directories, "H:" or "M:" and the name in capitals.
inline std::set<std::string> filesOf(const World& w) {
    std::set<std::string> names;
    for (const auto& [dir, mark] : {std::pair{w.host, "H:"}, std::pair{w.module, "M:"}})
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.insert(mark + upper(entry.path().filename().string()));
    return names;
}

// Screens as they stood, for a failure message: the blank rows left out.
inline std::string shownRows(const std::string& screens) {
    std::string rows;
    for (std::size_t at = 0; at < screens.size(); at += kScreenWidth) {
        const std::string row = screens.substr(at, kScreenWidth);
        if (row.find_first_not_of(' ') != std::string::npos) rows += row + "\n";
    }
    return rows;
}

enum class Went { unchanged, changed, neither };

inline const char* wentName(Went went) {
    return went == Went::unchanged ? "unchanged" : went == Went::changed ? "changed" : "neither";
}

inline void PrintTo(Went went, std::ostream* out) { *out << wentName(went); }

struct Expected {
    std::string before, after;
    std::set<std::string> filesBefore;
};

// Judges one run; removingFailed tells that the failing calls were the
// ones that delete files, so a side copy may be left after a change that
// went through.
inline Went judge(const Operation& op, const World& w, const Expected& expected, const Outcome& outcome,
                  bool removingFailed) {
    EXPECT_FALSE(outcome.ranOutOfKeys) << "the program waited for a key nobody would type";
    const std::filesystem::path dir = op.inHostDir ? w.host : w.module;
    const std::optional<std::string> bytes = readIgnoringCase(dir, op.file);
    const Went went = bytes == expected.before ? Went::unchanged
                      : bytes == expected.after ? Went::changed
                                                : Went::neither;
    EXPECT_NE(went, Went::neither) << op.file << " holds neither its old nor its new bytes";

    const std::string shown = upper(outcome.screens);
    const bool error = std::any_of(op.errors.begin(), op.errors.end(),
                                   [&](const char* text) { return shown.find(upper(text)) != std::string::npos; });
    const bool success = op.success && shown.find(upper(op.success)) != std::string::npos;
    if (outcome.endStatus) {
        EXPECT_EQ(*outcome.endStatus, 0);
    }
    if (went == Went::changed) {
        EXPECT_FALSE(error) << "a change that was made is reported as failed:\n" << shownRows(outcome.screens);
        if (op.success) {
            EXPECT_TRUE(success) << "the change was made, but the screen does not say so";
        }
        EXPECT_EQ(outcome.endStatus, std::nullopt);
    } else if (went == Went::unchanged) {
        EXPECT_TRUE(error) << "a change that failed shows no error:\n" << shownRows(outcome.screens);
        EXPECT_FALSE(success) << "a change that failed is shown as made:\n" << shownRows(outcome.screens);
    }

    std::set<std::string> files = filesOf(w);
    if (op.sideCopy) {
        const std::string sideName = (op.inHostDir ? "H:" : "M:") + upper(op.sideCopy);
        const std::optional<std::string> side = readIgnoringCase(dir, op.sideCopy);
        if (side) {
            files.erase(sideName);
            const bool allowed = went == Went::changed ? removingFailed
                                                       : op.sideCopyRule == SideCopyRule::keptAsLock;
            EXPECT_TRUE(allowed) << op.sideCopy << " is left behind after the change " << wentName(went);
            EXPECT_TRUE(expected.before.starts_with(*side)) << op.sideCopy << " is not a copy of the old file";
            const std::string listNamed =
                upper(std::string(kCannotOpen) + (op.inHostDir ? w.hostDos() : "") + op.file);
            if (went == Went::changed || shown.find(listNamed) != std::string::npos) {
                EXPECT_EQ(side->size(), expected.before.size()) << op.sideCopy << " does not hold the whole old file";
            }
        }
    }
    EXPECT_EQ(files, expected.filesBefore) << "files came or went";
    return went;
}

}  // namespace zolk::faults
