/*
 * Tests turn scenes, which are keys typed into a program followed by a row that must show given
 * text, into picture files in a directory, and check those files against them. drawScene gives
 * either a screen or a problem. writePictures writes one SVG for each reachable scene and reports
 * the others. checkPictures compares the files with fresh drawings and names every file that is
 * missing, stale, orphaned or unreachable. capture runs either one against string streams, so the
 * status and both outputs can be compared.
 */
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

// The fields are name, title, layout, keys to type, the row to look at and the text that row must
// show. The menu needs no keys and shows its heading on row 3.
const Scene kMenu = {"menu", "the menu", layConfiguration, "", 3, "ZOLK CONFIGURE 1.17!"};
const Scene kHelpPage = {"help", "a help page", layConfiguration, "M ", 2, "Changing amounts!"};
// kNowhere fails because row 3 never shows its text. kQuit fails because Q ends the program before
// it waits for a key, so no screen is ever taken.
const Scene kNowhere = {"nowhere", "no screen", layConfiguration, "", 3, "No such screen"};
const Scene kQuit = {"after-quit", "gone", layConfiguration, "Q", 3, "anything"};

struct Outcome {
    int status;
    std::string out, err;
};

// Runs a writer or checker against two string streams and returns its status with what each stream
// received.
template <typename F>
Outcome capture(F&& action) {
    std::ostringstream out, err;
    const int status = action(out, err);
    return {status, out.str(), err.str()};
}

TEST(Scenes, TakeTheScreenAtWhichTheProgramWaitsAfterTheirKeys) {
    const Drawing menu = drawScene(kMenu);
    ASSERT_TRUE(menu.screen) << menu.problem;
    // Code 251 is the pointer, which the SVG draws as the square root sign.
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
    // The unreachable scene is named with drawScene's problem and the status becomes 1. The
    // reachable menu is still written, byte for byte as screenToSvg gives it under the scene's
    // title.
    EXPECT_EQ(run.err, "zolkshots: scene 'nowhere' cannot be reached: at start row 3 does not show \"No such screen\"\n");
    EXPECT_EQ(readFile(dir / "menu.svg"), screenToSvg(*drawScene(kMenu).screen, "the menu"));
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere.svg"));
}

TEST(Pictures, CheckPassesOnFreshPicturesAndFailsOnASceneThatCannotBeDrawn) {
    TempDir dir;
    const Scene drawable[] = {kMenu, kHelpPage};
    capture([&](auto& out, auto& err) { return writePictures(dir.path(), drawable, out, err); });
    const Outcome fresh = capture([&](auto& out, auto& err) { return checkPictures(dir.path(), drawable, out, err); });
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(fresh.err, "");

    const Scene withUnreachable[] = {kMenu, kHelpPage, kNowhere};
    const Outcome run =
        capture([&](auto& out, auto& err) { return checkPictures(dir.path(), withUnreachable, out, err); });
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("nowhere.svg: the scene cannot be reached: "), std::string::npos) << run.err;
}

TEST(Pictures, CheckNamesStaleMissingOrphanedAndUnreachablePictures) {
    TempDir dir;
    const Scene written[] = {kMenu, kHelpPage};
    capture([&](auto& out, auto& err) { return writePictures(dir.path(), written, out, err); });
    // A trailing space makes help.svg stale. nowhere.svg exists for a scene that cannot be
    // reached, renamed.svg belongs to no scene, and notes.txt is not an SVG, so it is ignored.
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
    // after-quit.svg was never written, yet it is reported as unreachable rather than as missing.
    EXPECT_NE(run.err.find(d + "/after-quit.svg: the scene cannot be reached: "), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zolk::shots
