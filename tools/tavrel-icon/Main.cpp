// tavrel-icon: writes the program's icon as a PNG of a given size (a multiple of 32 pixels), for
// the desktop's icon theme at install time.
#include "IconArt.h"
#include "gfx/ImageWriter.h"
#include "platform/FileIo.h"

#include <charconv>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    using namespace tavrel;
    int size = 0;
    const std::string_view text = argc == 3 ? argv[1] : "";
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (argc != 3 || error != std::errc() || end != text.data() + text.size() || size < IconPixels ||
        size % IconPixels != 0 || size > 1024) {
        std::cerr << "usage: tavrel-icon SIZE FILE.png   (SIZE a multiple of 32, at most 1024)\n";
        return 2;
    }
    try {
        const TIconArt art = DrawIcon();
        const TDemoCanvas icon = ScaleIcon(art.Canvas, size / IconPixels);
        WriteFileAtomically(argv[2], EncodePng8(icon.Width(), icon.Height(), art.Palette, icon.Pixels()));
    } catch (const std::exception& e) {
        std::cerr << "tavrel-icon: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
