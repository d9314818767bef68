#pragma once
// The scenes that the pictures show: each starts the whole program on its
// own files, types its keys and takes the screen at which the program waits
// for the next key. A scene names a text that its screen shows, so a screen
// that is not there (not built yet, or reached by other keys now) is
// reported instead of pictured.
#include <optional>
#include <span>
#include <string>

#include "platform/frame.h"
#include "screenshots/scene_files.h"

namespace zolk::shots {

struct Scene {
    const char* name;  // the picture's file name, without ".svg"
    const char* title;
    void (*lay)(const SceneDirs&);  // the files the program starts with
    const char* keys;               // typed from the start, one key each
    int markRow;                    // the row that shows the mark
    const char* mark;
    // The scene's directory is drive C: (so the module's directory is
    // C:\ZOLK\ whatever the scratch directory's path), rather than every
    // letter standing for the root.
    bool ownDrive = false;
};

std::span<const Scene> allScenes();

// The screen of a scene, or why it could not be reached.
struct Drawing {
    std::optional<Frame> screen;
    std::string problem;
};

Drawing drawScene(const Scene& scene);

}  // namespace zolk::shots
