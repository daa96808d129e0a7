// tavrel-lcf: prints any LCF data file as JSON with the records' member names, and writes JSON
// back into the file it came from.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "LcfJson.h"
#include "platform/FileIo.h"

namespace {

int Usage() {
    std::cerr << "usage: tavrel-lcf dump FILE            print the file as JSON\n"
                 "       tavrel-lcf build JSON FILE      write the JSON back as a file\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace tavrel;
    if (argc < 2) return Usage();
    std::string command = argv[1];
    try {
        if (command == "dump" && argc == 3) {
            std::vector<std::uint8_t> bytes = ReadWholeFile(argv[2]);
            std::cout << lcfjson::PrintJson(lcfjson::DumpFile(bytes, argv[2]));
            return 0;
        }
        if (command == "build" && argc == 4) {
            std::ifstream in(argv[2], std::ios::binary);
            if (!in) throw ETavrelError(std::string("cannot read ") + argv[2]);
            lcfjson::TJson json = lcfjson::TJson::parse(in);
            WriteFileAtomically(argv[3], lcfjson::BuildFile(json));
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "tavrel-lcf: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
