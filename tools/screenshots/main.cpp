// zolkshots: draws the program's screens into the SVG pictures that the
// README shows, or checks that the committed ones are current.
#include <exception>
#include <iostream>
#include <string_view>

#include "screenshots/pictures.h"

int main(int argc, char** argv) {
    using namespace zolk::shots;
    const std::string_view mode = argc == 3 ? argv[1] : "";
    try {
        if (mode == "--write") return writePictures(argv[2], allScenes(), std::cout, std::cerr);
        if (mode == "--check") return checkPictures(argv[2], allScenes(), std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "zolkshots: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "Usage: zolkshots --write DIR   draw every scene into DIR/<scene>.svg\n"
                 "       zolkshots --check DIR   fail, naming them, when the pictures in DIR are not current\n";
    return 2;
}
