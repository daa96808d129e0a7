// Writes the whole demo game (data files, pictures, music and sounds) into a folder.
#pragma once

#include <string>

namespace tavrel {

// The MP3 song is made from a WAVE by an encoder outside the program; its source goes to mp3SourceWave
// (nothing is written there when the path is empty).
void WriteDemoGame(const std::string& folder, const std::string& mp3SourceWave = "");

// Only the pictures, into folder's asset subfolders.
void WriteDemoPictures(const std::string& folder);
// Only the database, map tree, maps and the ini.
void WriteDemoData(const std::string& folder);
// Only the songs and sounds.
void WriteDemoAudio(const std::string& folder, const std::string& mp3SourceWave);

} // namespace tavrel
