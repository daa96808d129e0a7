// tavrel-lcf: prints any LCF data file as JSON with the records' member names, and writes JSON
// back into the file it came from.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "LcfJson.h"
#include "platform/FileIo.h"

namespace {

// Runs one command per start. A dump goes from file bytes through DumpFile and PrintJson to
// standard output; a build goes from parsed JSON through BuildFile to the named file. Exceptions
// from either end in one catch, which gives status 1, and a command line that fits no form falls
// through to the usage text and status 2.
constexpr const char* UsageText =
    "Usage: tavrel-lcf dump FILE            print the file as JSON\n"
    "       tavrel-lcf build JSON FILE      write the JSON back as a file\n"
    "       tavrel-lcf --help | --version\n"
    "\n"
    "Reads and writes the player's data files (database, map tree, maps and saves) as JSON\n"
    "with the records' member names; dump and then build of a file our writer wrote gives the\n"
    "same bytes.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written (the message on standard\n"
    "error), 2 a bad command line.\n";

int Usage() {
    std::cerr << UsageText;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace tavrel;
    if (argc < 2) return Usage();
    std::string command = argv[1];
    if (command == "--help" && argc == 2) {
        std::cout << UsageText;
        return 0;
    }
    if (command == "--version" && argc == 2) {
        std::cout << "tavrel-lcf 0.1.0\n";
        return 0;
    }
    try {
        // The argument count is part of the match: "dump" without a file matches nothing here and
        // reaches Usage at the end.
        if (command == "dump" && argc == 3) {
            std::vector<std::uint8_t> bytes = ReadWholeFile(argv[2]);
            std::cout << lcfjson::PrintJson(lcfjson::DumpFile(bytes, argv[2]));
            return 0;
        }
        if (command == "build" && argc == 4) {
            std::ifstream in(argv[2], std::ios::binary);
            if (!in) throw ETavrelError(std::string("cannot read ") + argv[2]);
            lcfjson::TJson json = lcfjson::TJson::parse(in);
            // BuildFile finishes before the write is called, so JSON that fails to parse or build
            // leaves the target file untouched.
            WriteFileAtomically(argv[3], lcfjson::BuildFile(json));
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << "tavrel-lcf: " << e.what() << "\n";
        return 1;
    }
    return Usage();
}
