#pragma once
// The rules a change keeps whatever fails on the way, checked on the files
// it leaves and on what the operator saw:
// - the file holds exactly its old bytes or exactly its new bytes; on the
//   way in place, where even putting the old bytes back failed, the file may
//   hold neither, but then its old bytes are whole in "<file>.zolkold" and
//   the screen says so; every other name of the file shows the same bytes;
// - old bytes come with an error on the screen and never with the change's
//   success text, new bytes with the success text and no error; a change
//   that ends the program ends it with status 0;
// - no file is left that was not there before, but the side copy where the
//   rules keep it: a failed change removes it (a list's error, the player
//   delete's fatal report), unless the old content had to be kept aside,
//   where it stays as the file's lock, holding the old file or the start of
//   it. After a change that went through, a side copy is left only when
//   removing it was what failed, and the rules leave a side name that
//   cannot be deleted unreported.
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

enum class Went { unchanged, changed, keptAside, neither };

inline const char* wentName(Went went) {
    return went == Went::unchanged   ? "unchanged"
           : went == Went::changed   ? "changed"
           : went == Went::keptAside ? "kept aside"
                                     : "neither";
}

inline std::string keptName(const Operation& op) { return std::string(op.file) + ".zolkold"; }

inline void PrintTo(Went went, std::ostream* out) { *out << wentName(went); }

struct Expected {
    std::string before, after;
    std::set<std::string> filesBefore;
    Way way = Way::replacement;
};

// Judges one run; removingFailed tells that the failing calls were the
// ones that delete files, so a side copy may be left after a change that
// went through.
inline Went judge(const Operation& op, const World& w, const Expected& expected, const Outcome& outcome,
                  bool removingFailed) {
    EXPECT_FALSE(outcome.ranOutOfKeys) << "the program waited for a key nobody would type";
    const std::filesystem::path dir = op.inHostDir ? w.host : w.module;
    const std::optional<std::string> bytes = readIgnoringCase(dir, op.file);
    const std::optional<std::string> kept = readIgnoringCase(dir, keptName(op));
    const Went went = bytes == expected.before   ? Went::unchanged
                      : bytes == expected.after  ? Went::changed
                      : kept == expected.before ? Went::keptAside
                                                 : Went::neither;
    EXPECT_NE(went, Went::neither) << op.file << " holds neither its old nor its new bytes";
    if (expected.way == Way::inPlace) {
        EXPECT_EQ(readIgnoringCase(dir, kSecondName), bytes) << "the file's other name shows other bytes";
    }

    const std::string shown = upper(outcome.screens);
    std::set<std::string> files = filesOf(w);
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
    } else {
        EXPECT_TRUE(error) << "a change that failed shows no error:\n" << shownRows(outcome.screens);
        EXPECT_FALSE(success) << "a change that failed is shown as made:\n" << shownRows(outcome.screens);
    }
    if (went == Went::keptAside) {
        EXPECT_NE(shown.find(upper("The old content is kept whole in")), std::string::npos)
            << "the operator is not told where the old content is:\n" << shownRows(outcome.screens);
    }
    if (kept) {
        // Left only where putting the old content back failed (a failure
        // that came before the first byte reached the file leaves it whole,
        // but the copy is kept all the same, and the operator told), or
        // where removing the copy after the change was what failed.
        const bool toldOfIt = shown.find(upper("The old content is kept whole in")) != std::string::npos;
        EXPECT_TRUE(went == Went::keptAside || (went == Went::unchanged && toldOfIt) ||
                    (went == Went::changed && removingFailed))
            << keptName(op) << " is left behind after the change " << wentName(went);
        EXPECT_EQ(kept, expected.before) << keptName(op) << " does not hold the whole old file";
        files.erase((op.inHostDir ? "H:" : "M:") + upper(keptName(op)));
    }
    if (removingFailed) {
        // A staging name that could not be removed; the next change of the
        // file clears it.
        std::erase_if(files, [](const std::string& name) { return name.find(".ZOLKNEW-") != std::string::npos; });
    }

    if (op.sideCopy) {
        const std::string sideName = (op.inHostDir ? "H:" : "M:") + upper(op.sideCopy);
        const std::optional<std::string> side = readIgnoringCase(dir, op.sideCopy);
        if (side) {
            files.erase(sideName);
            const bool keptAside =
                went == Went::keptAside || shown.find(upper("The old content is kept whole in")) != std::string::npos;
            const bool allowed = removingFailed || (went != Went::changed && keptAside);
            EXPECT_TRUE(allowed) << op.sideCopy << " is left behind after the change " << wentName(went);
            EXPECT_TRUE(expected.before.starts_with(*side)) << op.sideCopy << " is not a copy of the old file";
            if (went == Went::changed && op.oneRecord) {
                EXPECT_EQ(*side, "") << op.sideCopy << " is no empty lock";
            } else if (went == Went::changed) {
                EXPECT_EQ(side->size(), expected.before.size()) << op.sideCopy << " does not hold the whole old file";
            }
        }
    }
    EXPECT_EQ(files, expected.filesBefore) << "files came or went";
    return went;
}

}  // namespace zolk::faults
