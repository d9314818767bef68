#pragma once
// A DOS machine for fuzz targets: a scripted keyboard, and a module directory
// of the process's own that stands for the current directory. The directory
// is made once, on first use, and reused by every input; it goes when the
// process ends normally.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dos.h"
#include "platform/scripted_keyboard.h"

namespace zolk::fuzz {

const std::filesystem::path& scratchDir();

void writeBytes(const std::filesystem::path& path, std::string_view bytes);
std::string readBytes(const std::filesystem::path& path);

// Types bytes as keys: each byte is one key, except that a 0 and the byte
// after it are one extended key.
void typeKeyBytes(ScriptedKeyboard& keys, std::string_view codes);

struct FuzzMachine {
    ScriptedKeyboard keys;
    Console con{keys};
    DosFs fs{scratchDir().string()};
    RealClock clock;
    Dos dos{con, fs, clock};
};

}  // namespace zolk::fuzz
