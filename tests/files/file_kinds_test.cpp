// Every change the program makes (the configuration's save, the installer's
// write, the host list's add and removal, the fourth-party add and removal,
// the player delete, the player editor's save) against every kind of file a
// board has, run as root and as an ordinary sysop in the game's group, in a
// program of its own. The board's files belong to the game's account, mode
// 664, in directories the game's group can write. Afterwards the file the
// name leads to holds the new content (or, where this user may not write it,
// its old one, and the operator was told), and keeps its owner, group, mode,
// links, inode or link target, ACL and extended attributes; nothing is left
// beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>

#include "faults/outcome_checks.h"
#include "support/machine.h"
#include "support/other_user.h"

namespace zolk::faults {
namespace {

namespace fs = std::filesystem;

enum class Kind { plain, aclAndAttribute, link, chainOfLinks, danglingLink, hardLink, readOnly, twins };

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::plain: return "Plain";
    case Kind::aclAndAttribute: return "AclAndAttribute";
    case Kind::link: return "Link";
    case Kind::chainOfLinks: return "ChainOfLinks";
    case Kind::danglingLink: return "DanglingLink";
    case Kind::hardLink: return "HardLink";
    case Kind::readOnly: return "ReadOnly";
    case Kind::twins: return "Twins";
    }
    return "";
}

// An ACL entry that lets one more user read and write, as setfacl -m
// u:UID:rw would write it.
std::string aclGranting(uid_t uid) {
    std::string acl;
    const auto put = [&](std::uint32_t value, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) acl.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const auto entry = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    };
    put(2, 4);  // the version
    entry(0x01, 6, 0xFFFFFFFF);  // owner
    entry(0x02, 6, uid);         // the one more user
    entry(0x04, 6, 0xFFFFFFFF);  // group
    entry(0x10, 6, 0xFFFFFFFF);  // mask
    entry(0x20, 4, 0xFFFFFFFF);  // others
    return acl;
}

std::optional<std::string> attribute(const fs::path& path, const char* name) {
    char value[512];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    if (size < 0) return std::nullopt;
    return std::string(value, static_cast<std::size_t>(size));
}

// What a file is to the board.
struct Standing {
    uid_t owner;
    gid_t group;
    mode_t mode;
    nlink_t links;
    ino_t inode;
    std::optional<std::string> acl, attr;
};

Standing standingOf(const fs::path& path) {
    struct stat info;
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return {info.st_uid, info.st_gid, info.st_mode & 07777, info.st_nlink, info.st_ino,
            attribute(path, "system.posix_acl_access"), attribute(path, "user.zolk.note")};
}

std::set<fs::path> entriesBelow(const std::vector<fs::path>& dirs) {
    std::set<fs::path> names;
    for (const fs::path& dir : dirs)
        for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path());
    return names;
}

struct KindCase {
    const char* operation;
    Kind kind;
    bool asSysop;  // as an ordinary user in the game's group, else as root
};

class FileKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FileKinds, AChangeLandsInTheFileAndKeepsWhatItIsToTheBoard) {
    const KindCase& c = GetParam();
    const Operation& op = *operationNamed(c.operation);
    test::OtherUser game("gm");
    if (!game.made()) GTEST_SKIP() << game.whyNot();
    std::optional<test::OtherUser> sysop;
    if (c.asSysop) {
        sysop.emplace("op", game.name());
        if (!sysop->made()) GTEST_SKIP() << sysop->whyNot();
    }
    if (c.kind == Kind::aclAndAttribute) {
        test::TempDir probe;
        spill(probe / "f", "");
        if (::setxattr((probe / "f").c_str(), "user.zolk.note", "x", 1, 0) != 0)
            GTEST_SKIP() << "this file system keeps no extended attributes: " << std::strerror(errno);
    }

    test::TempDir module, host, elsewhere, logs;
    const World w{module.path(), host.path()};
    prepare(w, op, 3000);
    const fs::path name = fileOf(w, op);
    const fs::path dir = name.parent_path();
    const std::string before = op.before(w, 3000);
    std::string after = op.after(w, 3000);

    // The board as the game's account keeps it.
    for (const fs::path& d : {w.module, w.host, elsewhere.path()}) {
        for (const auto& entry : fs::directory_iterator(d)) {
            ASSERT_EQ(::chown(entry.path().c_str(), game.uid(), game.gid()), 0);
            fs::permissions(entry.path(), fs::perms(0664));
        }
        ASSERT_EQ(::chown(d.c_str(), game.uid(), game.gid()), 0);
        fs::permissions(d, fs::perms(0775));
    }
    fs::permissions(logs.path(), fs::perms::all);

    // Where the change must land, and what it must find there afterwards.
    fs::path target = name;
    const fs::path moved = elsewhere / "REAL.DAT";
    std::string lowerName = op.file;
    for (char& ch : lowerName) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const fs::path twin = dir / lowerName;
    bool unchanged = false;
    switch (c.kind) {
    case Kind::plain: break;
    case Kind::aclAndAttribute:
        ASSERT_EQ(::setxattr(name.c_str(), "user.zolk.note", "kept", 4, 0), 0);
        {
            const std::string acl = aclGranting(4242);
            ASSERT_EQ(::setxattr(name.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0), 0);
        }
        break;
    case Kind::link:
    case Kind::chainOfLinks:
        fs::rename(name, moved);
        target = moved;
        if (c.kind == Kind::link) {
            fs::create_symlink(moved, name);
        } else {
            fs::create_symlink(moved, elsewhere / "HOP.LNK");
            fs::create_symlink(elsewhere / "HOP.LNK", name);
            ASSERT_EQ(::lchown((elsewhere / "HOP.LNK").c_str(), game.uid(), game.gid()), 0);
        }
        ASSERT_EQ(::lchown(name.c_str(), game.uid(), game.gid()), 0);
        break;
    case Kind::danglingLink: {
        // A link that leads nowhere is a missing file: the change makes a
        // plain file under the name, as it does where there is none.
        fs::remove(name);
        // Run on a board of its own whose directories' names are as long.
        test::TempDir referenceModule, referenceHost;
        const World r{referenceModule.path(), referenceHost.path()};
        prepare(r, op, 3000);
        fs::remove(fileOf(r, op));
        const int status = test::runProgram({ZOLK_REWRITE_DRIVER, c.operation, r.module.string(), r.host.string()},
                                            nullptr, {}, (logs / "reference").string());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        after = slurp(fileOf(r, op));
        // The directories differ, and so does what the module's entry says.
        // The module's stands as DOS gives the current directory, in capitals.
        for (const auto& [from, to] : {std::pair{r.moduleDos(), w.moduleDos()}, std::pair{r.hostDos(), w.hostDos()},
                                       std::pair{dosCapitals(r.moduleDos()), dosCapitals(w.moduleDos())}})
            for (std::size_t at; (at = after.find(from)) != std::string::npos;) after.replace(at, from.size(), to);
        fs::create_symlink(elsewhere / "GONE.DAT", name);
        break;
    }
    case Kind::hardLink: fs::create_hard_link(name, elsewhere / "SECOND.NAM"); break;
    case Kind::readOnly:
        fs::permissions(name, fs::perms(0444));
        unchanged = c.asSysop;  // root may write it, as it may on DOS
        break;
    case Kind::twins:
        spill(twin, "the twin's own bytes");
        ASSERT_EQ(::chown(twin.c_str(), game.uid(), game.gid()), 0);
        break;
    }

    const std::optional<Standing> was =
        c.kind == Kind::danglingLink ? std::nullopt : std::optional<Standing>(standingOf(target));
    const std::optional<fs::path> linkText =
        fs::is_symlink(name) ? std::optional<fs::path>(fs::read_symlink(name)) : std::nullopt;
    const std::set<fs::path> entriesBefore = entriesBelow({w.module, w.host, elsewhere.path()});

    const fs::path screens = logs / "screens";
    std::map<std::string, std::string> environment{{"ZOLK_SCREENS_TO", screens.string()}};
    if (c.kind == Kind::twins) environment["ZOLK_ASKED"] = "twins";
    const int status = test::runProgram({ZOLK_REWRITE_DRIVER, c.operation, w.module.string(), w.host.string()},
                                        sysop ? &*sysop : nullptr, environment, (logs / "calls").string());
    ASSERT_TRUE(WIFEXITED(status)) << "the program hung or died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the program ran out of keys or ended with a status not 0";
    const std::string shown = slurp(screens);

    if (c.kind == Kind::danglingLink) {
        EXPECT_FALSE(fs::is_symlink(name)) << "the link that led nowhere is still there";
        EXPECT_FALSE(fs::exists(elsewhere / "GONE.DAT")) << "the change went where the link led";
        EXPECT_EQ(slurp(name), after);
        return;
    }
    EXPECT_EQ(slurp(target), unchanged ? before : after) << shownRows(shown);
    if (unchanged) {
        EXPECT_NE(shown.find("Permission denied"), std::string::npos) << shownRows(shown);
    }
    const Standing is = standingOf(target);
    EXPECT_EQ(is.owner, was->owner);
    EXPECT_EQ(is.group, was->group);
    EXPECT_EQ(is.mode, was->mode);
    EXPECT_EQ(is.links, was->links);
    EXPECT_EQ(is.acl, was->acl);
    EXPECT_EQ(is.attr, was->attr);
    // Written in place where a new file could not be given what the old one
    // is: its other name, or an owner that only root can give.
    if (c.kind == Kind::hardLink || c.asSysop) {
        EXPECT_EQ(is.inode, was->inode);
    }
    if (linkText) {
        ASSERT_TRUE(fs::is_symlink(name)) << "the link became a file";
        EXPECT_EQ(fs::read_symlink(name), *linkText);
    }
    if (c.kind == Kind::hardLink) {
        EXPECT_EQ(slurp(elsewhere / "SECOND.NAM"), after);
    }
    if (c.kind == Kind::twins) {
        EXPECT_EQ(slurp(twin), "the twin's own bytes");
        EXPECT_NE(shown.find("differ only in letter case"), std::string::npos) << shownRows(shown);
    }
    std::set<fs::path> entriesAfter = entriesBelow({w.module, w.host, elsewhere.path()});
    EXPECT_EQ(entriesAfter, entriesBefore) << "files came or went";
}

std::vector<KindCase> allCases() {
    std::vector<KindCase> cases;
    for (const char* operation : {"ConfigurationSave", "InstallerWrite", "HostListAdd", "HostListRemoval",
                                  "FourthPartyAdd", "FourthPartyRemoval", "PlayerDelete", "EditorSave"})
        for (const Kind kind : {Kind::plain, Kind::aclAndAttribute, Kind::link, Kind::chainOfLinks,
                                Kind::danglingLink, Kind::hardLink, Kind::readOnly, Kind::twins})
            for (const bool asSysop : {false, true})
                // The configuration screen does not start without its file,
                // and the editor's save makes none.
                if (kind != Kind::danglingLink || (std::string_view(operation) != "ConfigurationSave" &&
                                                   std::string_view(operation) != "EditorSave"))
                    cases.push_back({operation, kind, asSysop});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, FileKinds, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return std::string(info.param.operation) + kindName(info.param.kind) + (info.param.asSysop ? "AsSysop" : "AsRoot");
});

}  // namespace
}  // namespace zolk::faults
