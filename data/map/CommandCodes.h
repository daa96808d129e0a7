// The event command codes: the number in the first field of every script line, named once for the field
// scene, the demo generator, the interpreter and the tests. Add a code here before writing it anywhere.
#pragma once

namespace tavrel::Cmd {

// The empty line every script ends with; running it ends the frame.
constexpr int EndOfScript = 0;
// An empty line closing the body of a block; running it does nothing.
constexpr int EmptyLine = 10;

// Battle-only commands of the battle event pages.
constexpr int CallCommonEventInBattle = 1005;
constexpr int ForceEscape = 1006;
constexpr int ChangeCombo = 1007;

// Party and actors.
constexpr int ChangeClass = 1008;
constexpr int ChangeBattleCommands = 1009;

// Messages and questions.
constexpr int ShowMessage = 10110;
constexpr int MessageOptions = 10120;
constexpr int MessageFace = 10130;
constexpr int ShowChoices = 10140;
constexpr int InputNumber = 10150;

// Switches, variables, timers.
constexpr int ChangeSwitches = 10210;
constexpr int ChangeVariables = 10220;
constexpr int Timer = 10230;

// Gold, items, party.
constexpr int ChangeGold = 10310;
constexpr int ChangeItems = 10320;
constexpr int ChangeParty = 10330;

// Actors.
constexpr int ChangeExperience = 10410;
constexpr int ChangeLevel = 10420;
constexpr int ChangeParameters = 10430;
constexpr int ChangeSkills = 10440;
constexpr int ChangeEquipment = 10450;
constexpr int ChangeHp = 10460;
constexpr int ChangeSp = 10470;
constexpr int ChangeState = 10480;
constexpr int FullRecovery = 10490;
constexpr int DamageActors = 10500;
constexpr int ChangeActorName = 10610;
constexpr int ChangeActorTitle = 10620;
constexpr int ChangeActorGraphic = 10630;
constexpr int ChangeActorFace = 10640;

// System settings.
constexpr int ChangeVehicleGraphic = 10650;
constexpr int ChangeSystemMusic = 10660;
constexpr int ChangeSystemSound = 10670;
constexpr int ChangeSystemGraphic = 10680;
constexpr int ChangeScreenTransition = 10690;

// Commands that open other scenes.
constexpr int StartBattle = 10710;
constexpr int OpenShop = 10720;
constexpr int Inn = 10730;
constexpr int NameEntry = 10740;

// Transfers and positions.
constexpr int TransferPlayer = 10810;
constexpr int StorePlayerPosition = 10820;
constexpr int TransferPlayerByVariables = 10830;
constexpr int RideOrLeaveVehicle = 10840;
constexpr int SetVehiclePosition = 10850;
constexpr int SetEventPosition = 10860;
constexpr int SwapEventPositions = 10870;
constexpr int GetTerrainId = 10910;
constexpr int GetEventId = 10920;

// Screen.
constexpr int EraseScreen = 11010;
constexpr int ShowScreen = 11020;
constexpr int TintScreen = 11030;
constexpr int FlashScreen = 11040;
constexpr int ShakeScreen = 11050;
constexpr int ScrollMap = 11060;
constexpr int Weather = 11070;

// Pictures and animations.
constexpr int ShowPicture = 11110;
constexpr int MovePicture = 11120;
constexpr int ErasePicture = 11130;
constexpr int ShowMapAnimation = 11210;

// Movement.
constexpr int PlayerVisibility = 11310;
constexpr int FlashCharacter = 11320;
constexpr int SetMoveRoute = 11330;
constexpr int WaitForAllMoves = 11340;
constexpr int CancelAllMoveRoutes = 11350;
constexpr int Wait = 11410;

// Music, sound, movies.
constexpr int PlayMusic = 11510;
constexpr int FadeOutMusic = 11520;
constexpr int MemorizeMusic = 11530;
constexpr int PlayMemorizedMusic = 11540;
constexpr int PlaySound = 11550;
constexpr int PlayMovie = 11560;

constexpr int KeyInput = 11610;

// Map appearance and data.
constexpr int ChangeTileSet = 11710;
constexpr int ChangePanorama = 11720;
constexpr int ChangeEncounterSteps = 11740;
constexpr int ChangeTile = 11750;

// Teleport, escape and permissions.
constexpr int ChangeTeleportTargets = 11810;
constexpr int AllowTeleport = 11820;
constexpr int SetEscapeTarget = 11830;
constexpr int AllowEscape = 11840;
constexpr int OpenSaveScene = 11910;
constexpr int AllowSaving = 11930;
constexpr int OpenMainMenu = 11950;
constexpr int AllowMainMenu = 11960;

// Flow.
constexpr int ConditionalBranch = 12010;
constexpr int Label = 12110;
constexpr int JumpToLabel = 12120;
constexpr int Loop = 12210;
constexpr int BreakLoop = 12220;
constexpr int EndEventProcessing = 12310;
constexpr int EraseEvent = 12320;
constexpr int CallEvent = 12330;
constexpr int Comment = 12410;
constexpr int GameOver = 12420;
constexpr int ReturnToTitle = 12510;

// Monsters and the battle field.
constexpr int ChangeMonsterHp = 13110;
constexpr int ChangeMonsterSp = 13120;
constexpr int ChangeMonsterState = 13130;
constexpr int ShowHiddenMonster = 13150;
constexpr int ChangeBattleBackdrop = 13210;
constexpr int ShowBattleAnimation = 13260;
constexpr int BattleConditionalBranch = 13310;
constexpr int EndBattle = 13410;

// Lines that belong to an opening command: continuations it consumes, the cases of its results, its else
// and its end. Reached on their own, continuations and end lines do nothing.
constexpr int MessageContinuation = 20110;
constexpr int ChoiceCase = 20140;
constexpr int ChoicesEnd = 20141;
constexpr int BattleVictoryCase = 20710; // battle result 0
constexpr int BattleEscapeCase = 20711;  // battle result 1
constexpr int BattleDefeatCase = 20712;  // battle result 2
constexpr int BattleCasesEnd = 20713;
constexpr int ShopTradedCase = 20720;    // shop result 0: something was bought or sold
constexpr int ShopNoTradeCase = 20721;   // shop result 1
constexpr int InnStayCase = 20730;       // inn answer 0
constexpr int InnLeaveCase = 20731;      // inn answer 1
constexpr int Else = 22010;
constexpr int BranchEnd = 22011;
constexpr int LoopEnd = 22210;
constexpr int CommentContinuation = 22410;
constexpr int BattleElse = 23310;

} // namespace tavrel::Cmd
