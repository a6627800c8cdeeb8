#pragma once

#include <string_view>

// The game keeps these texts enciphered in its scripts; here they are plain named constants, all in
// this one file, so a deployment can change them in one place.
namespace Game::Texts {

// Asset loading.
inline constexpr std::string_view AssetPackageName = "GamePackage";
inline constexpr std::string_view DefaultAssetGUID = "00000000000000000000000000000000";
inline constexpr std::string_view BatchLoadFailedNoError =
    "[TaggedAssetBatchLoad] a load failed without an error text";
inline constexpr std::string_view BatchLoadWrongType =
    "[TaggedAssetBatchLoad] the asset is missing or of another type: ";
inline constexpr std::string_view BatchLoadSucceeded = "";

// Configuration table names (the keys of the configuration control).
inline constexpr std::string_view BattleConfigName = "battle";
inline constexpr std::string_view TaskTypeConfigName = "taskType";
inline constexpr std::string_view UnitMoveTypeConfigName = "unitMoveType";
inline constexpr std::string_view LanguageConfigName = "language";
inline constexpr std::string_view MailConfigName = "mail";
inline constexpr std::string_view MonsterConfigName = "monster";
inline constexpr std::string_view SkillProbConfigName = "skillProb";

// Byte streams.
inline constexpr std::string_view NegativeLength = "getLenSize: a negative length";

// Request data strings: field labels.
inline constexpr std::string_view MIndexLabel = "mIndex";
inline constexpr std::string_view IsOpenLabel = "isOpen";
inline constexpr std::string_view NameLabel = "name";

// Server session.
inline constexpr std::string_view SessionLogTag = "[BaseServerSession] ";
inline constexpr std::string_view SessionNotConnected =
    "send while not connected; the request is kept for resending";
inline constexpr std::string_view SessionIgnoredDropped =
    "an ignored message is not kept and was dropped while only keeping: ";
inline constexpr std::string_view SessionBadReply = "a reply that cannot be read: ";

// Time-stamped text: prefix and digits.
inline constexpr std::string_view TimeStampPrefix = "T";

}  // namespace Game::Texts
