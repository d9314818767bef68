#pragma once
// The committed pictures of the scenes: writing them, and checking that
// they still show what the program draws.
#include <filesystem>
#include <ostream>
#include <span>

#include "screenshots/scenes.h"

namespace zolk::shots {

// Writes DIR/<scene>.svg for every scene that can be drawn (a file that
// would not change is left alone). 0 when every scene was drawn, 1 when one
// could not be reached (it is named on err; the others are written).
int writePictures(const std::filesystem::path& dir, std::span<const Scene> scenes, std::ostream& out,
                  std::ostream& err);

// 0 when every picture in DIR is what its scene draws now; 1, naming each
// file on err, when a picture differs, is missing, belongs to no scene, or
// belongs to a scene that can no longer be drawn. A scene that cannot be
// drawn and has no picture yet (its screen is still being built) is only
// noted on out.
int checkPictures(const std::filesystem::path& dir, std::span<const Scene> scenes, std::ostream& out,
                  std::ostream& err);

}  // namespace zolk::shots
