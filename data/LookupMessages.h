// The text each table raises when a record it is asked for is missing.
#pragma once

#include <string_view>

namespace tavrel::LookupMessage {

// An inline constexpr view is one shared object across every source file that includes this
// header, and it points at a string literal, which lives as long as the program, so a table may
// hold the view without copying the text.
inline constexpr std::string_view Switch = "Odwołanie do zdarzenia: Przełącznik - nie istnieje.";
inline constexpr std::string_view Variable = "Odwołanie do zdarzenia: Zmienna - nie istnieje.";
// TLcfEvent hands this to its base table's constructor.
inline constexpr std::string_view Event = "Odwołanie do zdarzenia: Zdarzenie - nie istnieje.";
// TLcfEventPage passes this through the constructors TLcfScriptTableOf inherits, so a missing page
// reads differently from a missing event.
inline constexpr std::string_view EventPage = "Odwołanie do zdarzenia: Strona zdarzenia - nie istnieje.";
inline constexpr std::string_view Troop = "Odwołanie do zdarzenia: Grupa potworów - nie istnieje.";
inline constexpr std::string_view Terrain = "Odwołanie do zdarzenia: Teren ID - nie istnieje.";
inline constexpr std::string_view Attrib = "Odwołanie do zdarzenia: Atrybut - nie istnieje.";
inline constexpr std::string_view State = "Odwołanie do zdarzenia: Kondycja - nie istnieje.";
// Battle animations and battler animation sets share this text.
inline constexpr std::string_view BattleAnimation = "Odwołanie do zdarzenia: Animacja walki - nie istnieje.";
inline constexpr std::string_view ChipSet = "Odwołanie do zdarzenia: Title - nie istnieje.";
inline constexpr std::string_view CommonEvent = "Odwołanie do zdarzenia: Wspólne zdarzenie - nie istnieje.";
inline constexpr std::string_view Item = "Odwołanie do zdarzenia: Przedmiot - nie istnieje.";
// None of these texts is plain ASCII, so size() need not equal the number of letters: in UTF-8
// "Umiejętność" has 11 letters but takes 14 bytes.
inline constexpr std::string_view Skill = "Odwołanie do zdarzenia: Umiejętność - nie istnieje.";
// Differs from BattleAnimation only in the small first letter of "animacja"; merging the two would
// change the text shown.
inline constexpr std::string_view ItemBattlerAnimation =
    "Odwołanie do zdarzenia: animacja walki - nie istnieje.";
// Two spaces before "nie", as the game has always shown it.
inline constexpr std::string_view BattleCommand = "Odwołanie do zdarzenia: polecenie walki -  nie istnieje.";
inline constexpr std::string_view Class = "Odwołanie do zdarzenia: Klasa - nie istnieje.";
inline constexpr std::string_view Actor = "Odwołanie do zdarzenia: Bohater - nie istnieje.";
inline constexpr std::string_view BattlerPose =
    "Odwołanie do zdarzenia: animacja bohatera (poza) - nie istnieje.";
inline constexpr std::string_view BattlerWeapon = "Odwołanie do zdarzenia: animacja broni - nie istnieje.";
inline constexpr std::string_view Monster = "Odwołanie do zdarzenia: Potwór - nie istnieje.";
inline constexpr std::string_view Map = "Odwołanie do zdarzenia: Mapa - nie istnieje.";

} // namespace tavrel::LookupMessage
