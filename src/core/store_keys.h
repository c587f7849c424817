#pragma once
// Every key the game stores a value under, spelled once. Keys that look like noise were chosen so
// to discourage editing a save by hand; they are part of the saved format and never change.
// Keys built from a level number or a chunk name are functions beside their constants.
#include <string>
#include <string_view>

namespace gyre::StoreKeys {

// --- Settings (FakeDB) --------------------------------------------------------------------------
inline constexpr std::string_view kLinguagem = "0x2g545gg9";
inline constexpr std::string_view kZenModeOn = "24t5t42tvgtgevgr";
inline constexpr std::string_view kGeneralVolume = "GeneralVolume";
inline constexpr std::string_view kLoopVolume = "LoopVolume";
inline constexpr std::string_view kIsMuteUserPrefs = "isMuteUserPrefs";
/// Accessibility: no flashes and no screen shake.
inline constexpr std::string_view kReduceFlashes = "reduceFlashesAndShake";

// --- Credits and first-run panels (main menu) ---------------------------------------------------
/// The last remote value of the setting "heart" (bool 1/0) and when it was fetched (seconds since
/// 2020-01-01 UTC).
inline constexpr std::string_view kHeart = "0x8yghn34q987ygcfh93n";
inline constexpr std::string_view kLastCachedHeart = "0x9811ghf943479";
/// 1 once the main menu's how-to panel has been shown.
inline constexpr std::string_view kHowToUseMenu = "howToUseMenu";

// --- Level progress -----------------------------------------------------------------------------
inline constexpr std::string_view kCurrLevel = "CurrLevel";
inline constexpr std::string_view kLastLevelWinned = "h5b6e9jubh";
inline constexpr std::string_view kLastLevelWinnedTime = "h5b6e9jubhT";
inline constexpr std::string_view kHowManyWinLevels = "jfjfjfirj48j884";
inline constexpr std::string_view kHowManyDeaths = "0x8341hvn34v4dddd";
inline constexpr std::string_view kLastMainMenuLevelPosition = "oivrewuh9er";
inline constexpr std::string_view kLevelTransitionActive = "x4314r4fg43r4grggg";
inline constexpr std::string_view kLevelTransitionTo = "x13d21341c4rgg";
inline constexpr std::string_view kMorangosPicked = "4g5v45vgg52g525";
/// Attempts at the current level since it was loaded from elsewhere.
inline constexpr std::string_view kCurrentLevelAttempts = "currentLevelAttempts";
/// Level the level catalogue was on when it last changed scene.
inline constexpr std::string_view kPrevLevelLoaded = "974478he8fh7w0sdfp";
/// Number of the generated level the "procLevel" scene builds.
inline constexpr std::string_view kProcLevelToLoad = "procLevelToLoad";
/// Whole seconds of the level being played (float), written by the level timer.
inline constexpr std::string_view kLevelTimer = "levelTimer";
inline std::string LevelUnlocked(int n) { return "level" + std::to_string(n) + "_unlocked"; }
inline std::string LevelWinned(int n) { return "w_level_" + std::to_string(n); }
inline std::string LevelBestTime(int n) { return "level" + std::to_string(n) + "_bestTime"; }
inline std::string LevelLastTime(int n) { return "13fe3eff" + std::to_string(n) + "_f34f43f4"; }
inline std::string LevelDiamondUnlocked(int n) { return "(*34&3" + std::to_string(n) + "@8#"; }
inline std::string MorangoPicked(int n) { return "t251f3" + std::to_string(n) + "4f43vt52"; }
/// Set once the level-start analytics event of level n was sent.
inline std::string AlreadyPlayLevel(int n) { return "alreadyPlayLevel" + std::to_string(n); }

// --- Encrypted counters of the ball -------------------------------------------------------------
inline constexpr std::string_view kLevelScore = "87dh98fj1234r8f7234gr9";
inline constexpr std::string_view kTotalScore = "663f728fjdh1234gr9";
inline constexpr std::string_view kDiamonds = "6g863f474fj23r9";

// --- Speedrun -----------------------------------------------------------------------------------
inline constexpr std::string_view kSpeedrunActive = "f33wthf33c4fc";
inline constexpr std::string_view kSpeedrunStartTime = "g254g45g245";
inline constexpr std::string_view kSpeedRunDeaths = "2b5b6yyb6y6by6";
inline constexpr std::string_view kSpeedRunJumps = "66h4hhgadfgy6by6";
inline constexpr std::string_view kSpeedRunReloads = "1h654by5bsd";
inline constexpr std::string_view kSpeedrunLastTime = "341g431gggt14vt3";
inline constexpr std::string_view kSpeedrunBestTime = "34qg52v413vgvf43341";

// --- Endless mode -------------------------------------------------------------------------------
inline constexpr std::string_view kLastSeed = "lastSeed";
inline constexpr std::string_view kLastSeedWin = "lastSeedWin";
inline constexpr std::string_view kSeedHistory = "seedHistory";
/// Seed whose level-reveal cover was last shown.
inline constexpr std::string_view kRevealedSeed = "llaskdaisdjoasi";
inline constexpr std::string_view kInfinityModeScore = "iunfy747injwedf823f3";
/// Endless best score and its unused position (encrypted decimal text).
inline constexpr std::string_view kInfinityModeBestScore = "iun4554njwedf82344f3";
inline constexpr std::string_view kInfinityModeBestScorePosition = "iun3567hjwedf82344f3";
/// Which side the ball starts on in the next endless load (0 or 1).
inline constexpr std::string_view kLastStartPlayerPosInInifinityMode = "lastStartPlayerPosInInifinityMode";
/// Endless unlocks (encrypted "True"/"False") and settings.
inline constexpr std::string_view kInfinityModeUnlocked = "imu";
inline constexpr std::string_view kMovingLoopsUnlocked = "mlps";
inline constexpr std::string_view kPlatformsUnlocked = "plts";
inline constexpr std::string_view kCannonsUnlocked = "cns";
inline constexpr std::string_view kSwingsUnlocked = "swings";
inline constexpr std::string_view kTeleportsUnlocked = "teleports";
/// Prefix of a mechanic's endless selection, followed by the type's name ("infMenuStateCANNONS").
inline constexpr std::string_view kInfMenuStatePrefix = "infMenuState";
inline constexpr std::string_view kInfinityModeMapSize = "infinityMode.mapSize";
inline constexpr std::string_view kInfinityModeUseCheckpoints = "infinityMode.useCheckpoints";
/// Countdown of endless attempts until the chunk statistics are sent.
inline constexpr std::string_view kRemainingToSendChunkAnalytics = "hd6hIU8Gs88yd";

/// One chunk's statistics: its name, then its successes, failures and records since last sent.
inline std::string ChunkStatsName(std::string_view chunk) { return "ChunkStats_" + std::string(chunk); }
inline std::string ChunkStatsSuccess(std::string_view chunk) { return ChunkStatsName(chunk) + "_success"; }
inline std::string ChunkStatsFail(std::string_view chunk) { return ChunkStatsName(chunk) + "_fail"; }
inline std::string ChunkStatsRegCount(std::string_view chunk) { return ChunkStatsName(chunk) + "_regCount"; }

// --- Main menu ---
// The endless mechanics found unlocked at the last visit (booleans), and the
// challenge progression bar's last value (float), so each notice shows once per unlock.
inline constexpr std::string_view kLastInfinityModeUnlockedState = "limus";
inline constexpr std::string_view kLastMovingLoopsState = "lmls";
inline constexpr std::string_view kLastPlatformsState = "lps";
inline constexpr std::string_view kLastCannonsState = "lcs";
inline constexpr std::string_view kLastSwingsState = "lswings";
inline constexpr std::string_view kLastTeleportState = "ltp";
inline constexpr std::string_view kLastLevelBarProgress = "llbp";

// --- Analytics ----------------------------------------------------------------------------------
/// The analytics queue and client id, encrypted (VA).
inline constexpr std::string_view kVa = "va";

// 64-bit values (ExtendedPrefs) are stored as two int keys: the key followed by one of these.
inline constexpr std::string_view kLowBitsSuffix = "_lowBits";
inline constexpr std::string_view kHighBitsSuffix = "_highBits";

}  // namespace gyre::StoreKeys
