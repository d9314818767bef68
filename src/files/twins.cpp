#include <string>
#include <vector>

#include "files/change_steps.h"
#include "files/twin_names.h"
#include "platform/dosfs.h"

namespace zolk {

namespace {

// Tells the operator of the file's twins, once a run: they may remove one of
// them. The change goes on with the one the rule of names finds.
void tellOfTwins(FileWork& work, std::string_view name) {
    const std::optional<std::string> all = twinsOf(work.fs, name);
    const std::string path = work.fs.hostPath(name);
    if (!all || !work.fs.noteTwinsTold(path)) return;
    const std::size_t slash = path.rfind('/');
    work.talk.twins(dosFormOf(path.substr(0, slash)), *all, path.substr(slash + 1));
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

Failure beforeChange(FileWork& work, std::string_view name) {
    work.talk.beforeWaiting();
    tellOfTwins(work, name);
    return offerLeftover(work, name);
}

}  // namespace zolk
