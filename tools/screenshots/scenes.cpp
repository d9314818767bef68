/*
 * Holds the scene table and draws one scene. drawScene gives the scene fresh directories and
 * scripts its keys. It then runs the whole program on a console, a DOS file system rooted in the
 * module directory, and a clock that never sleeps. The picture is the screen at the wait after the
 * last scripted key, accepted only if the named row shows the mark.
 */
#include "screenshots/scenes.h"

#include <exception>
#include <stdexcept>
#include <string_view>

#include "menu.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/dosfs.h"
#include "platform/drive_table.h"
#include "platform/program_end.h"
#include "platform/scripted_keyboard.h"

namespace zolk::shots {

namespace {

constexpr Scene kScenes[] = {
    {"main-menu", "zolkcfge: the main menu", layConfiguration, "", 3, "ZOLK CONFIGURE 1.17!"},
    {"configuration", "zolkcfge: the configuration screen", layConfiguration, "C", 3, "Configuration..."},
    {"fourth-party-editor", "zolkcfge: the fourth-party editor", layFourthPartyList, "A", 2, "Fourth Party Editor!"},
    {"player-editor", "zolkcfge: the player editor", layPlayers, "Z", 3, "PLAYER EDITOR v1.17!"},
    {"help", "zolkcfge: the first help page", layConfiguration, "M", 2, "The Power of Zolk!"},
    {"help-script-file", "zolkcfge: a script file on the help pages", layConfiguration, "M  ", 2,
     "INSIDE OF THE FILE TRISTXT.DAT!"},
    {"installer", "zolkcfge: the installer on a new board", layNewBoard, "YC:\\TARQ\\\r", 17,
     "Is this ok? (Y)es, (N)o, (C)ancel", true},
    {"host-list", "zolkcfge: the host game's list of modules", layConfiguration, "U", 5,
     "Select (U)ninstall, (R)einstall, or (C)ancel?"},
};

// Nothing in a scene should wait on a lock; if something does, the picture
// is not worth the seconds.
class NoWaitClock : public Clock {
public:
    // Sleeps return at once, so a wait on a lock costs no time.
    void sleepSeconds(int) override {}
};

std::string describeKeys(std::string_view keys) {
    return keys.empty() ? "at start" : "after the keys \"" + std::string(keys) + "\"";
}

}  // namespace

std::span<const Scene> allScenes() { return kScenes; }

Drawing drawScene(const Scene& scene) {
    SceneDirs dirs;
    scene.lay(dirs);
    ScriptedKeyboard keys;
    keys.type(scene.keys);
    // Taken before the program starts, so it is the count of scripted keys.
    const std::size_t wanted = keys.keysLeft();
    Console con{keys};
    DriveTable drives;
    // A non-empty result from add means the drive was refused.
    if (scene.ownDrive && drives.add("C:=" + dirs.root().string()))
        throw std::runtime_error("the scene's directory cannot be a drive");
    DosFs fs{dirs.module().string(), SysIo::real(), drives};
    NoWaitClock clock;
    Dos dos{con, fs, clock};
    std::string ended;
    try {
        runZolkcfge(dos);
        ended = "the program quit";
    } catch (const KeyScriptExhausted&) {
    } catch (const ProgramEnd& end) {
        ended = "the program ended with status " + std::to_string(end.status);
    } catch (const std::exception& e) {
        ended = std::string("the program failed: ") + e.what();
    }
    // The program must have asked for more keys than were scripted. With "C", wanted is 1, and it
    // needs a second read to show the screen that follows C.
    if (keys.keysRead() <= wanted)
        return {std::nullopt, describeKeys(scene.keys) + " " + ended + " before it waited for another key"};
    const Frame& screen = keys.screenAtWait(wanted);
    // The mark may stand anywhere in row markRow.
    if (screen.rowText(scene.markRow).find(scene.mark) == std::string::npos)
        return {std::nullopt, describeKeys(scene.keys) + " row " + std::to_string(scene.markRow) +
                                  " does not show \"" + scene.mark + "\""};
    return {screen, {}};
}

}  // namespace zolk::shots
