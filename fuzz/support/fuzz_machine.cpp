/*
 * Backs the fuzz machine's file helpers: one private scratch directory per process, made on first
 * use and removed at normal exit, whole-file binary writes and reads checked by FUZZ_CHECK, and
 * raw bytes turned into scripted key presses.
 */
#include "support/fuzz_machine.h"

#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "support/fuzz_check.h"

namespace zolk::fuzz {

namespace {

class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp fills in the six X characters in place, so the pattern must be a writable
        // buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "zolk-fuzz-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        // The error_code form keeps a failed removal during static destruction from throwing.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& scratchDir() {
    // A function-local static is made on the first call and destroyed at normal exit.
    static const ScratchDir dir;
    return dir.path();
}

void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Truncating keeps a longer earlier input from leaving its tail behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_CHECK(out.good());
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    FUZZ_CHECK(in.good());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void typeKeyBytes(ScriptedKeyboard& keys, std::string_view codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(codes[i]);
        // A trailing 0 with nothing after it is a plain key; bytes 0 72 65 give extended 72, then
        // 65.
        if (code == 0 && i + 1 < codes.size())
            keys.extended(static_cast<std::uint8_t>(codes[++i]));
        else
            keys.press(code);
    }
}

}  // namespace zolk::fuzz
