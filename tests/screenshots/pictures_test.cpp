#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "screenshots/pictures.h"
#include "screenshots/screen_svg.h"
#include "support/machine.h"

namespace zolk::shots {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

const Scene kMenu = {"menu", "the menu", layConfiguration, "", 3, "ZOLK CONFIGURE 1.17!"};
const Scene kHelpPage = {"help", "a help page", layConfiguration, "M ", 2, "Changing amounts!"};
const Scene kNowhere = {"nowhere", "no screen", layConfiguration, "", 3, "No such screen"};
const Scene kQuit = {"after-quit", "gone", layConfiguration, "Q", 3, "anything"};

struct Outcome {
    int status;
    std::string out, err;
};

template <typename F>
Outcome capture(F&& action) {
    std::ostringstream out, err;
    const int status = action(out, err);
    return {status, out.str(), err.str()};
}

TEST(Scenes, TakeTheScreenAtWhichTheProgramWaitsAfterTheirKeys) {
    const Drawing menu = drawScene(kMenu);
    ASSERT_TRUE(menu.screen) << menu.problem;
    EXPECT_EQ(menu.screen->cell(1, 5).ch, 251);
    const Drawing help = drawScene(kHelpPage);
    ASSERT_TRUE(help.screen) << help.problem;
    EXPECT_NE(help.screen->rowText(2).find("Changing amounts!"), std::string::npos);
}

TEST(Scenes, SayWhyTheyCannotBeReached) {
    EXPECT_EQ(drawScene(kNowhere).problem, "at start row 3 does not show \"No such screen\"");
    EXPECT_EQ(drawScene(kQuit).problem,
              "after the keys \"Q\" the program quit before it waited for another key");
}

TEST(Scenes, EveryPictureHasItsOwnFileName) {
    std::set<std::string> names;
    for (const Scene& scene : allScenes()) EXPECT_TRUE(names.insert(scene.name).second) << scene.name;
}

TEST(Pictures, WriteDrawsEveryReachableSceneAndNamesTheOthers) {
    TempDir dir;
    const Scene scenes[] = {kMenu, kNowhere};
    const Outcome run = capture([&](auto& out, auto& err) { return writePictures(dir.path(), scenes, out, err); });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zolkshots: scene 'nowhere' cannot be reached: at start row 3 does not show \"No such screen\"\n");
    EXPECT_EQ(readFile(dir / "menu.svg"), screenToSvg(*drawScene(kMenu).screen, "the menu"));
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere.svg"));
}

TEST(Pictures, CheckPassesOnFreshPicturesAndOnlyNotesScenesNotBuiltYet) {
    TempDir dir;
    const Scene scenes[] = {kMenu, kHelpPage, kNowhere};
    capture([&](auto& out, auto& err) { return writePictures(dir.path(), scenes, out, err); });
    const Outcome run = capture([&](auto& out, auto& err) { return checkPictures(dir.path(), scenes, out, err); });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("not drawn yet: scene 'nowhere'"), std::string::npos) << run.out;
}

TEST(Pictures, CheckNamesStaleMissingOrphanedAndUnreachablePictures) {
    TempDir dir;
    const Scene written[] = {kMenu, kHelpPage};
    capture([&](auto& out, auto& err) { return writePictures(dir.path(), written, out, err); });
    writeFile(dir / "help.svg", readFile(dir / "help.svg") + " ");
    writeFile(dir / "nowhere.svg", "<svg/>");
    writeFile(dir / "renamed.svg", "<svg/>");
    writeFile(dir / "notes.txt", "not a picture");
    const Scene checked[] = {kMenu, kHelpPage, kNowhere, kQuit};
    std::filesystem::remove(dir / "menu.svg");
    const Outcome run = capture([&](auto& out, auto& err) { return checkPictures(dir.path(), checked, out, err); });
    EXPECT_EQ(run.status, 1);
    const std::string d = dir.path().string();
    for (const std::string& line :
         {"zolkshots: missing " + d + "/menu.svg\n", "zolkshots: stale " + d + "/help.svg\n",
          "zolkshots: " + d + "/nowhere.svg: the scene cannot be reached any more",
          "zolkshots: no scene draws " + d + "/renamed.svg\n", "zolkshots: to draw them anew: zolkshots --write " + d})
        EXPECT_NE(run.err.find(line), std::string::npos) << line << "\nin:\n" << run.err;
    EXPECT_EQ(run.err.find("notes.txt"), std::string::npos);
    EXPECT_EQ(run.err.find("after-quit"), std::string::npos);
}

}  // namespace
}  // namespace zolk::shots
