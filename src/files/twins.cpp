#include <string>
#include <vector>

#include "console/prompts.h"
#include "console/tarqout.h"
#include "files/change_steps.h"
#include "files/twin_names.h"
#include "platform/dosfs.h"
#include "platform/shown_text.h"

namespace zolk {

namespace {

// Names the twins of the file in red, once a run: the operator may remove
// one of them. The change goes on with the one the rule of names finds.
void tellOfTwins(Dos& dos, std::string_view name) {
    const std::optional<std::string> all = twinsOf(dos.fs, name);
    const std::string path = dos.fs.hostPath(name);
    if (!all || !dos.fs.noteTwinsTold(path)) return;
    Console& con = dos.con;
    const int colour = con.textColour();
    TarqOut(con, "\n\r`4");
    con.cprintf("%s: the names %s differ only in letter case. This program uses %s; remove the other.\n\r",
                screenSafe(dosFormOf(path.substr(0, path.rfind('/')))).c_str(), screenSafe(*all).c_str(),
                screenSafe(path.substr(path.rfind('/') + 1)).c_str());
    mymore(con);
    con.textcolor(colour);
}

}  // namespace

std::optional<std::string> twinsOf(const DosFs& fs, std::string_view name) {
    const std::vector<std::string> spellings = fs.spellingsOf(name);
    if (spellings.size() < 2) return std::nullopt;
    std::string all;
    for (std::size_t i = 0; i < spellings.size(); ++i)
        all += (i == 0 ? "" : i + 1 == spellings.size() ? " and " : ", ") + spellings[i];
    return all;
}

Failure beforeChange(Dos& dos, std::string_view name) {
    dos.con.present();
    tellOfTwins(dos, name);
    return offerLeftover(dos, name);
}

}  // namespace zolk
