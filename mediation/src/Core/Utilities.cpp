#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "Engine/Application.h"
#include "Engine/Clock.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/Screen.h"
#include "Engine/SystemInfo.h"
#include "MorrowMediation/Core/AdFormatNames.h"
#include "MorrowMediation/Core/AdSize.h"
#include "MorrowMediation/Core/AppIdParser.h"
#include "MorrowMediation/Core/BackgroundTriggerCheck.h"
#include "MorrowMediation/Core/DeviceInfo.h"
#include "MorrowMediation/Core/EpochTime.h"
#include "MorrowMediation/Core/LanguageCodes.h"
#include "MorrowMediation/Core/LocalPrefs.h"
#include "MorrowMediation/Core/MediationCommon.h"
#include "MorrowMediation/Core/MediationInitState.h"
#include "MorrowMediation/Core/MediationUtils.h"
#include "MorrowMediation/Core/NativePlatform.h"
#include "MorrowMediation/Core/NetworkTypeNames.h"
#include "MorrowMediation/Core/StrategyFactory.h"
#include "MorrowMediation/Config/MediationPrefs.h"
#include "MorrowMediation/Core/MainThreadDispatcher.h"
#include "Support/DotNet.h"

namespace MorrowMediation::Core {

// ---- names ----

std::string ToString(NativePlatform platform) {
    switch (platform) {
        case NativePlatform::Android:
            return "Android";
        case NativePlatform::IOS:
            return "IOS";
    }
    return std::to_string(static_cast<std::int32_t>(platform));
}

std::string ToString(MediationInitState state) {
    switch (state) {
        case MediationInitState::Uninitialize:
            return "Uninitialize";
        case MediationInitState::Initializing:
            return "Initializing";
        case MediationInitState::Initialized:
            return "Initialized";
        case MediationInitState::InitializeFailed:
            return "InitializeFailed";
    }
    return std::to_string(static_cast<std::int32_t>(state));
}

std::string ToString(ConcurrencyKind kind) {
    switch (kind) {
        case ConcurrencyKind::BiddingNonBidding:
            return "BiddingNonBidding";
        case ConcurrencyKind::CsMax:
            return "CsMax";
        case ConcurrencyKind::CsV10:
            return "CsV10";
        case ConcurrencyKind::CsV11:
            return "CsV11";
        case ConcurrencyKind::CsMaxV5:
            return "CsMaxV5";
        case ConcurrencyKind::CsMaxV6:
            return "CsMaxV6";
        case ConcurrencyKind::CsMaxV7:
            return "CsMaxV7";
        case ConcurrencyKind::Parallel:
            return "Parallel";
    }
    return std::to_string(static_cast<std::int32_t>(kind));
}

std::string AdFormatNames::Of(Api::AdFormat format) {
    switch (format) {
        case Api::AdFormat::Banner:
            return "banner";
        case Api::AdFormat::Interstitial:
            return "interstitial";
        case Api::AdFormat::Reward:
            return "reward";
        case Api::AdFormat::UnKnown:
            break;
    }
    return "";
}

// ---- AdSize ----

const AdSize& AdSize::Banner() {
    static const AdSize size(320, 50);
    return size;
}
const AdSize& AdSize::Leaderboard() {
    static const AdSize size(728, 90);
    return size;
}
const AdSize& AdSize::MediumRectangle() {
    static const AdSize size(300, 250);
    return size;
}

bool AdSize::Equals(const AdSize& other) const {
    return typeid(*this) == typeid(other) && Width == other.Width && Height == other.Height;
}

std::int32_t AdSize::GetHashCode() const {
    // Unsigned arithmetic: the 32-bit wrap-around of the original, without signed overflow.
    const std::uint32_t mixed = (static_cast<std::uint32_t>(Width) ^ 781u) * 11u;
    return static_cast<std::int32_t>(mixed ^ static_cast<std::uint32_t>(Height));
}

std::string AdSize::ToString() const {
    return std::to_string(Width) + "x" + std::to_string(Height);
}

bool AdSize::IsBannerOrLeaderboard() const {
    return Equals(Banner()) || Equals(Leaderboard());
}
bool AdSize::IsMediumRectangle() const {
    return Equals(MediumRectangle());
}
bool AdSize::IsStandard() const {
    return IsBannerOrLeaderboard() || IsMediumRectangle();
}

bool SizeEquals(const AdSize* a, const AdSize* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->Equals(*b);
}

// ---- EpochTime ----

std::int64_t EpochTime::NowMillis() {
    return static_cast<std::int64_t>(Support::DotNet::RoundHalfToEven(Engine::Clock::UtcNowMilliseconds()));
}

std::int64_t EpochTime::NowSeconds() {
    return static_cast<std::int64_t>(Support::DotNet::RoundHalfToEven(Engine::Clock::UtcNowMilliseconds() / 1000.0));
}

std::int64_t EpochTime::ToEpochMs(std::int64_t utcTicks) {
    return static_cast<std::int64_t>(
        Support::DotNet::RoundHalfToEven(static_cast<double>(utcTicks) / Engine::Clock::TicksPerMillisecond));
}

// ---- AppIdParser ----

namespace {
bool IsDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

char LetterOf(NativePlatform platform) {
    switch (platform) {
        case NativePlatform::Android:
            return 'a';
        case NativePlatform::IOS:
            return 'i';
    }
    throw std::out_of_range("platform");
}
}  // namespace

std::string AppIdParser::Parse(NativePlatform platform, std::string_view text) {
    const char letter = LetterOf(platform);
    if (MediationCommon::IsBlank(text)) return "";
    if (IsDigits(text)) return std::string(text);
    const std::vector<std::string_view> pieces = SplitKeepEmpty(text, '~');
    if (pieces.empty()) throw std::invalid_argument("Can not parse appId from " + std::string(text));
    // A piece counts only with its separator: "a123" is no Android piece.
    const auto startsWith = [](std::string_view piece, char head) {
        return piece.size() >= 2 && piece[0] == head && piece[1] == '-';
    };
    for (std::string_view piece : pieces) {
        if (startsWith(piece, letter)) return std::string(piece.substr(2));
    }
    for (std::string_view piece : pieces) {
        if (startsWith(piece, ':')) return std::string(piece.substr(2));
    }
    return "";
}

std::string AppIdParser::Build(const std::vector<NativePlatformEntry>& entries) {
    std::string text;
    for (const auto& entry : entries) {
        if (MediationCommon::IsBlank(entry.Text)) continue;
        if (!text.empty()) text += '~';
        text += LetterOf(entry.Platform);
        text += '-';
        text += entry.Text;
    }
    return text;
}

// ---- LanguageCodes, NetworkTypeNames ----

std::string LanguageCodes::Of(std::string_view language) {
    static const std::map<std::string, std::string, std::less<>> codes = {
        {"Afrikaans", "af"},   {"Arabic", "ar"},
        {"Basque", "eu"},      {"Belarusian", "be"},
        {"Bulgarian", "bg"},   {"Catalan", "ca"},
        {"Chinese", "zh"},     {"Czech", "cs"},
        {"Danish", "da"},      {"Dutch", "nl"},
        {"English", "en"},     {"Estonian", "et"},
        {"Faroese", "fo"},     {"Finnish", "fi"},
        {"French", "fr"},      {"German", "de"},
        {"Greek", "el"},       {"Hebrew", "he"},
        {"Hungarian", "hu"},   {"Icelandic", "is"},
        {"Indonesian", "in"},  {"Italian", "it"},
        {"Japanese", "ja"},    {"Korean", "ko"},
        {"Latvian", "lv"},     {"Lithuanian", "lt"},
        {"Norwegian", "no"},   {"Polish", "pl"},
        {"Portuguese", "pt"},  {"Romanian", "ro"},
        {"Russian", "ru"},     {"SerboCroatian", "sr"},
        {"Slovak", "sk"},      {"Slovenian", "sl"},
        {"Spanish", "es"},     {"Swedish", "sv"},
        {"Thai", "th"},        {"Turkish", "tr"},
        {"Ukrainian", "uk"},   {"Vietnamese", "vi"},
        {"ChineseSimplified", "zh_CN"}, {"ChineseTraditional", "zh-HK"},
        {"Hindi", "en"},
    };
    const auto it = codes.find(language);
    if (it == codes.end()) throw std::out_of_range("language");
    return it->second;
}

std::string LanguageCodes::Current() {
    return Of(Engine::Application::systemLanguage());
}

std::string NetworkTypeNames::Current() {
    switch (Engine::Application::internetReachability()) {
        case Engine::NetworkReachability::NotReachable:
            return "None";
        case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return "Mobile";
        case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return "WIFI";
    }
    return "Unknown";
}

bool NetworkTypeNames::IsReachable() {
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

// ---- LocalPrefs ----

void LocalPrefs::SetString(std::string_view key, std::string_view value) {
    Engine::PlayerPrefs::SetString(key, value);
}
std::string LocalPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Engine::PlayerPrefs::GetString(key, defaultValue);
}
void LocalPrefs::SetInt(std::string_view key, std::int32_t value) {
    Engine::PlayerPrefs::SetInt(key, value);
}
std::int32_t LocalPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Engine::PlayerPrefs::GetInt(key, defaultValue);
}
void LocalPrefs::SetFloat(std::string_view key, float value) {
    Engine::PlayerPrefs::SetFloat(key, value);
}
float LocalPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Engine::PlayerPrefs::GetFloat(key, defaultValue);
}
void LocalPrefs::SetLong(std::string_view key, std::int64_t value) {
    Engine::PlayerPrefs::SetString(key, std::to_string(value));
}
std::int64_t LocalPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
    const std::string text = Engine::PlayerPrefs::GetString(key, std::to_string(defaultValue));
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        return used == text.size() ? value : defaultValue;
    } catch (const std::exception&) {
        return defaultValue;
    }
}
void LocalPrefs::SetBool(std::string_view key, bool value) {
    Engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}
bool LocalPrefs::GetBool(std::string_view key, bool defaultValue) {
    return Engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

// ---- MediationCommon ----

bool MediationCommon::IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string MediationCommon::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])) != 0) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) --end;
    return std::string(text.substr(begin, end - begin));
}

void MediationCommon::RethrowOnMainThread(std::exception_ptr error) {
    if (!error) return;
    MainThreadDispatcher::RunOnMainThread([error] { std::rethrow_exception(error); });
}

std::string MediationCommon::TextOf(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> MediationCommon::BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// ---- MediationUtils ----

bool MediationUtils::IsCsV10OrV11(std::int32_t kind) {
    return kind == static_cast<std::int32_t>(ConcurrencyKind::CsV10) ||
           kind == static_cast<std::int32_t>(ConcurrencyKind::CsV11);
}

std::string MediationUtils::Colored(std::string_view text, std::string_view colour) {
    if (!Engine::Application::isEditor() || text.empty()) return std::string(text);
    return "<color=" + std::string(colour) + ">" + std::string(text) + "</color>";
}

void MediationUtils::CopyDirectory(const std::filesystem::path& source, const std::filesystem::path& target,
                                   bool recursive) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(source)) {
        throw std::runtime_error("Source directory not found: " + fs::absolute(source).string());
    }
    fs::create_directories(target);
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.is_regular_file()) {
            fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::none);
        }
    }
    if (!recursive) return;
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.is_directory()) CopyDirectory(entry.path(), target / entry.path().filename(), true);
    }
}

float MediationUtils::DpToReferencePixels(float dp, bool vertical) {
    const double scaled = static_cast<double>(Engine::Screen::dpi()) / 160.0 * dp + 0.5;
    // C#'s (int) of a value out of range (infinity, NaN) gives int.MinValue on this hardware.
    const std::int32_t truncated = std::isfinite(scaled) && scaled < 2147483648.0 && scaled > -2147483649.0
                                       ? static_cast<std::int32_t>(scaled)
                                       : INT_MIN;
    const float reference = vertical ? 1920.0f : 1080.0f;
    const float screen = static_cast<float>(vertical ? Engine::Screen::height() : Engine::Screen::width());
    return static_cast<float>(truncated) * reference / screen;
}

bool MediationUtils::IsBuildingPlayer() {
    return false;
}

// ---- BackgroundTriggerCheck ----

bool BackgroundTriggerCheck::Allows(Api::AdFormat format, bool ignore) {
    if (ignore || format != Api::AdFormat::Interstitial) return true;
    if (Engine::Application::platform() != Engine::RuntimePlatform::Android) return true;
    // No resume time stored (the native side has not written one yet): nothing to hold the trigger.
    const std::optional<std::int64_t> resumed = Config::MediationPrefs::TryAppResumedTimeSeconds();
    if (!resumed) return true;
    return EpochTime::NowSeconds() - *resumed > 5;
}

// ---- DeviceInfo ----

bool DeviceInfo::IsPad() const {
    switch (Engine::Application::platform()) {
        case Engine::RuntimePlatform::IPhonePlayer: {
            std::string model = MediationCommon::Trim(Engine::SystemInfo::deviceModel());
            std::transform(model.begin(), model.end(), model.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            return model.rfind("ipad", 0) == 0;
        }
        case Engine::RuntimePlatform::Android: {
            const int shortSide = std::min(Engine::Screen::width(), Engine::Screen::height());
            const int threshold = static_cast<int>(static_cast<double>(Engine::Screen::dpi()) / 160.0 * 600.0 + 0.5);
            return shortSide >= threshold;
        }
        default:
            return false;
    }
}

}  // namespace MorrowMediation::Core
