// tavrel-demo-gen FOLDER [MP3-SOURCE.wav]: writes the demo game into FOLDER.
#include "demo/generator/DemoGame.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: tavrel-demo-gen FOLDER [MP3-SOURCE.wav]\n";
        // Status 2 means the arguments were wrong, while 1 means the game could not be written, so
        // a calling script can tell them apart.
        return 2;
    }
    try {
        tavrel::WriteDemoGame(argv[1], argc > 2 ? argv[2] : "");
    } catch (const std::exception& e) {
        std::cerr << "tavrel-demo-gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
