// The kinds of file the tool knows.
#include "LcfJson.h"

#include "data/LD_Database.h"
#include "data/map/LcfMap.h"
#include "data/map/MapTree.h"
#include "save/LGD_SaveData.h"
#include "save/SaveFileImage.h"

namespace tavrel::lcfjson {

// Holds the table that drives both dumping and building, one entry for each kind of file. The
// table is made once, on the first call, and later calls return the same vector. Each run of an
// entry's Parts function makes new prototype objects, so nothing read into them carries over from
// one dump or build to the next.
const std::vector<TRootFormat>& Formats() {
    static const std::vector<TRootFormat> formats{
        {"database", DatabaseHeader, ".ldb",
         [] {
             return std::vector<TRootPart>{
                 {TRootPart::ChunksToEnd, "chunks", std::make_shared<TDEZEVEROVED>(), nullptr}};
         }},
        {"maptree", MapTreeHeader, ".lmt",
         [] {
             // The order here is the order of the pieces in the file. A Table part carries its
             // prototype in the fourth field, so the third is null; the number parts need neither.
             return std::vector<TRootPart>{
                 {TRootPart::Table, "entries", nullptr, std::make_shared<TXRUDTRQGTL>()},
                 {TRootPart::IntList, "displayOrder"},
                 {TRootPart::Int, "selectedEntry"},
                 {TRootPart::Record, "startPosition", std::make_shared<TLcfMapStartPosition>(), nullptr},
             };
         }},
        {"map", MapFileHeader, ".lmu",
         [] {
             return std::vector<TRootPart>{{TRootPart::Record, "map", std::make_shared<TLcfMap>(), nullptr}};
         }},
        {"save", SaveFileHeader, ".lsd",
         [] {
             return std::vector<TRootPart>{
                 {TRootPart::ChunksToEnd, "chunks", std::make_shared<TSaveFileImage>(), nullptr}};
         }},
    };
    return formats;
}

} // namespace tavrel::lcfjson
