// Feeds arbitrary bytes to the BMP reader and, when it yields a picture, to the sheet loader.
#include "gfx/ImageFile.h"
#include "gfx/VendelSheet.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        tavrel::TVendelBitmap bitmap = tavrel::ReadBmp({data, size});
        tavrel::TVendelSheet sheet;
        sheet.SetAutoSize(true);
        sheet.LoadFromBitmap(bitmap);
    } catch (const tavrel::ETavrelError&) {
    }
    return 0;
}
