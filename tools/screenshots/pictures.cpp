/*
 * Writes or checks one SVG file per scene, at DIR/<name>.svg. Both paths draw the scene, render it
 * with screenToSvg and compare the result byte for byte with the file on disk. writePictures
 * rewrites only files whose bytes would change. checkPictures reports missing, stale and
 * unreachable pictures, and .svg files that no scene owns. Both go on after a failure and return 1
 * if any scene failed, or 0 otherwise.
 */
#include "screenshots/pictures.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "screenshots/screen_svg.h"

namespace zolk::shots {

namespace {

std::filesystem::path pictureOf(const std::filesystem::path& dir, const Scene& scene) {
    return dir / (std::string(scene.name) + ".svg");
}

std::optional<std::string> readPicture(const std::filesystem::path& path) {
    // Binary mode means the bytes compare exactly with the generated string, with no newline
    // translation.
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives nullopt, which never equals a string, so both callers
    // treat it as absent.
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

int writePictures(const std::filesystem::path& dir, std::span<const Scene> scenes, std::ostream& out,
                  std::ostream& err) {
    // create_directories throws on failure; main catches that and exits with 1.
    std::filesystem::create_directories(dir);
    int status = 0;
    for (const Scene& scene : scenes) {
        const Drawing drawing = drawScene(scene);
        if (!drawing.screen) {
            err << "zolkshots: scene '" << scene.name << "' cannot be reached: " << drawing.problem << "\n";
            status = 1;
            continue;
        }
        const std::filesystem::path path = pictureOf(dir, scene);
        const std::string svg = screenToSvg(*drawing.screen, scene.title);
        // A missing file compares unequal here and is written.
        if (readPicture(path) == svg) {
            out << "unchanged " << path.string() << "\n";
            continue;
        }
        // Binary mode, so the bytes written are exactly the ones that checkPictures will read
        // back.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << svg;
        // A file that failed to open is already in a failed state, so this test also catches open
        // failures.
        if (!file.flush()) {
            err << "zolkshots: cannot write " << path.string() << "\n";
            status = 1;
            continue;
        }
        out << "wrote " << path.string() << "\n";
    }
    return status;
}

int checkPictures(const std::filesystem::path& dir, std::span<const Scene> scenes, std::ostream& out,
                  std::ostream& err) {
    int status = 0;
    // Paths are built as dir / name, the same form as the directory entries, so the orphan check
    // below can match them.
    std::set<std::filesystem::path> known;
    for (const Scene& scene : scenes) {
        const std::filesystem::path path = pictureOf(dir, scene);
        known.insert(path);
        const std::optional<std::string> committed = readPicture(path);
        const Drawing drawing = drawScene(scene);
        if (!drawing.screen) {
            // A picture that no scene can draw any more would go stale unseen.
            err << "zolkshots: " << path.string() << ": the scene cannot be reached" << (committed ? " any more" : "")
                << ": " << drawing.problem << "\n";
            status = 1;
            continue;
        }
        if (!committed) {
            err << "zolkshots: missing " << path.string() << "\n";
            status = 1;
        } else if (*committed != screenToSvg(*drawing.screen, scene.title)) {
            err << "zolkshots: stale " << path.string() << "\n";
            status = 1;
        } else {
            out << "current " << path.string() << "\n";
        }
    }
    // With an error_code, a missing directory yields no entries instead of throwing; the missing
    // pictures have already been reported.
    std::error_code noDir;
    for (const auto& entry : std::filesystem::directory_iterator(dir, noDir)) {
        // Only .svg files are checked; other files in DIR are ignored.
        if (entry.path().extension() == ".svg" && !known.contains(entry.path())) {
            err << "zolkshots: no scene draws " << entry.path().string() << "\n";
            status = 1;
        }
    }
    // The hint is printed once, after all the failures.
    if (status != 0) err << "zolkshots: to draw them anew: zolkshots --write " << dir.string() << "\n";
    return status;
}

}  // namespace zolk::shots
