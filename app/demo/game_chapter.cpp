/*
 * Exercises the game's own layers one after another: asset loading, the binary table format and
 * the request session. LoadAssets loads a tagged batch and then one prefab by GUID, and ends by
 * counting the handles still held. WriteAndReadTables writes three records into one stream, keeps
 * the bytes for the next run and reads them back in the same order. TalkToEchoPeer sends three
 * requests to a peer on this machine and matches the replies by sequence number. The parts share
 * no local state, and one that fails returns early without stopping the others.
 */
#include "game_chapter.h"

#include "demo_frames.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Game/Assets/AssetGuidLoader.h"
#include "Game/Assets/TaggedAssetBatchLoad.h"
#include "Game/Bytes/BytesReadStream.h"
#include "Game/Bytes/BytesStreamError.h"
#include "Game/Bytes/BytesWriteStream.h"
#include "Game/Config/BattleConfig.h"
#include "Game/Config/ConfigControl.h"
#include "Game/Config/LanguageConfig.h"
#include "Game/Config/SkillProbConfig.h"
#include "Game/Net/BaseServerSession.h"
#include "Game/Requests/ApplyChangeRoleNameRequest.h"
#include "Game/Requests/BytesControl.h"
#include "Game/Requests/MUnitAttributeSwitchNormalSendRequest.h"
#include "Game/Time/TimeUtils.h"
#include "Platform/Assets/AssetBundles.h"
#include "Platform/Assets/PrefabAsset.h"
#include "Platform/Net/EchoPeer.h"
#include "Support/File.h"

namespace {

using namespace std::chrono_literals;

void Say(const std::string& text) {
    Engine::Debug::Log("[demo] " + text);
}

std::string Hex(std::span<const std::uint8_t> bytes) {
    // The high four bits pick the first digit and the low four the second: 0xA7 has 10 and 7 and
    // is written A7. An empty range gives an empty string.
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const std::uint8_t b : bytes) {
        if (!out.empty()) out.push_back(' ');
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::filesystem::path Resources() {
    // The folder is fixed by a macro when the demo is built, so it does not depend on the working
    // directory.
    return std::filesystem::path(SORVEX_DEMO_RESOURCES) / "game";
}

void LoadAssets() {
    auto& package = Platform::Assets::AssetBundles::CreatePackage(std::string(Game::Texts::AssetPackageName));
    // Without the manifest there are no assets to name, so the rest of this part is left out.
    if (!package.LoadManifestFile(Resources() / "assets.json")) return;
    package.Script("8d2b0f1e3c4a5b6d9e7f1a2b3c4d5e6f",
                   {2, std::nullopt});  // the archer and the mage take longer
    package.Script("9e3c1a2f4d5b6c7e0f8a2b3c4d5e6f70", {4, std::nullopt});

    auto batch = std::make_shared<Game::TaggedAssetBatchLoad<Platform::Assets::PrefabAsset>>("heroes");
    Platform::Assets::AssetBundles::StartOperation(batch);
    // Lies outside the range of progress values, so the first one is reported even if it is 0.
    float lastProgress = -1;
    StepFramesUntil([&] {
        // A line is logged when the value changes, not at every frame. The done state is left to
        // the summary below, and the cast cuts off decimals, so 0.666 shows as 66%.
        if (batch->Progress() != lastProgress && !batch->IsDone()) {
            lastProgress = batch->Progress();
            Say("heroes loading, progress " + std::to_string(static_cast<int>(lastProgress * 100)) + "%");
        }
        return batch->IsDone();
    });
    std::string names;
    for (const auto& hero : batch->Result()) names += (names.empty() ? "" : ", ") + hero->name();
    Say(std::string("tag batch \"heroes\": ") + Platform::Assets::ToString(batch->Status()) + " with " +
        std::to_string(batch->Result().size()) + " assets (" + names + ")");
    // Released after the names have been read, since the batch is what holds the loaded heroes.
    batch->Release();

    Engine::GameObject* stage = Engine::GameObject::Create("Stage");
    auto* loader = stage->AddComponent<Game::AssetGuidLoader>();
    // Set before any further frame is stepped, so the loader has its GUID by the time it first
    // runs.
    loader->AssetGUID = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
    StepFramesUntil([&] { return loader->Instance() != nullptr; }, 2s);
    if (Engine::GameObject* lobby = loader->Instance()) {
        Say("GUID " + loader->AssetGUID + " instantiated \"" + lobby->name() + "\" under \"" +
            lobby->parent()->name() + "\" with " + std::to_string(lobby->childCount()) + " children");
    }
    Engine::Object::Destroy(stage);  // releases the load
    // The frame lets the destruction be carried out before the handles are counted; otherwise the
    // loader's own could still be among them.
    Engine::GameEngine::Get().Step();
    Say("asset handles still held: " + std::to_string(Platform::Assets::AssetBundles::LiveHandles()));
}

void WriteAndReadTables() {
    Game::ConfigControl& control = Game::ConfigControl::Current();
    if (!control.loadFile(Resources() / "config_control.json")) return;

    // Shared rather than local like the other two records, because it later becomes a row of the
    // battle table.
    auto battle = std::make_shared<Game::BattleConfig>();
    battle->id = 1;
    battle->enterStateTime = 500;
    battle->preStateTime = 3000;
    battle->runningStateTime = 180000;
    battle->overStateTime = -1;
    battle->isIndependent = true;
    battle->resultStateTime = 10;
    Game::SkillProbConfig skill;
    skill.id = 7;
    skill.value = -8191;
    Game::LanguageConfig text;
    text.key = "hello";
    text.en_US = "Hello";
    text.zh_CN = "你好";

    Game::BytesWriteStream stream;
    battle->toWriteBytesFull(stream);
    Say("BattleConfig " + Hex(stream.bytes()));
    // The records lie one behind the other in a single stream, so the length is noted after each
    // to print the next alone. If the battle took 20 bytes, the skill's part starts at index 20.
    const int battleEnd = stream.length();
    skill.toWriteBytesFull(stream);
    Say("SkillProbConfig " + Hex(stream.bytes().subspan(static_cast<std::size_t>(battleEnd))));
    const int skillEnd = stream.length();
    text.toWriteBytesFull(stream);
    Say("LanguageConfig " + Hex(stream.bytes().subspan(static_cast<std::size_t>(skillEnd))));

    // The tables of the last run, if any, are read back first: what was kept.
    const auto saved = Engine::GameEngine::Get().Options().persistentDataPath / "game_tables.bytes";
    if (Support::File::Exists(saved)) {
        const auto bytes = Support::File::ReadAllBytes(saved);
        try {
            Game::BytesReadStream last(bytes);
            Game::BattleConfig lastBattle;
            // The battle record was written first, so it can be read without touching the two
            // records after it.
            lastBattle.toReadBytesFull(last);
            Say("tables kept from the last run: " + std::to_string(bytes.size()) + " bytes, battle " +
                std::to_string(lastBattle.id) + " runs " + std::to_string(lastBattle.runningStateTime) +
                " ms");
        } catch (const Game::BytesStreamError& error) {
            // Old bytes that do not fit are only reported; the write below replaces the file
            // either way.
            Say(std::string("the tables of the last run cannot be read: ") + error.what());
        }
    } else {
        Say("no tables kept from a last run");
    }
    // Comes after the reading above, or this run would find its own tables instead of those of the
    // last one.
    Support::File::WriteAtomic(saved, stream.bytes());

    Game::BytesReadStream reader(stream.bytes());
    Game::BattleConfig battleBack;
    Game::SkillProbConfig skillBack;
    Game::LanguageConfig textBack;
    // The stream is read from front to back, so the three reads must keep the order of the writes:
    // battle, skill, language.
    battleBack.toReadBytesFull(reader);
    skillBack.toReadBytesFull(reader);
    textBack.toReadBytesFull(reader);
    Say("read back: battle " + std::to_string(battleBack.id) + " runs " +
        std::to_string(battleBack.runningStateTime) + " ms, skill " + std::to_string(skillBack.id) +
        " value " + std::to_string(skillBack.value) + ", \"" + textBack.key + "\" is \"" + textBack.zh_CN +
        "\"");

    // A copy of the record, not of the pointer, so giving it id 2 leaves row 1 unchanged.
    auto second = std::make_shared<Game::BattleConfig>(*battle);
    second->id = 2;
    Game::BattleConfig::setDic({{1, battle}, {2, second}});
    Game::BattleConfig::removeKeys();
    // The table started with two rows, so the number shows how many the removal left.
    Say("battle table after removing the configured keys: " +
        std::to_string(Game::BattleConfig::getDic().size()) + " row(s)");
}

class DemoSession final : public Game::BaseServerSession {
public:
    std::vector<std::pair<int, int>> replies;  // (sequence, type)

protected:
    void onReceive(int sequence, int type, Game::BytesReadStream& /*body*/) override {
        // Replies are kept in order of arrival; the body is left unread, as sequence and type are
        // enough for the report.
        replies.emplace_back(sequence, type);
    }
};

void TalkToEchoPeer() {
    // The peer comes first, because the session needs its port. Being declared earlier, it is also
    // destroyed after the session, on the early return too.
    Platform::Net::EchoPeer peer(3, 5s);
    // Set before the first send. A request of this type is still handed to send below and its
    // sequence number logged.
    Game::BytesControl::setIgnoreMessage(Game::ApplyChangeRoleNameRequest::dataID);
    DemoSession session;
    if (!session.connect("127.0.0.1", peer.Port())) {
        Engine::Debug::LogError("[demo] the echo peer cannot be reached");
        return;
    }
    auto toggle = Game::MUnitAttributeSwitchNormalSendRequest::create(true);
    toggle->mIndex = 2;
    Say("sent " + toggle->toDataString() + " as sequence " + std::to_string(session.send(toggle)));
    Say("sent ApplyChangeRoleNameRequest (an ignored type) as sequence " +
        std::to_string(session.send(Game::ApplyChangeRoleNameRequest::create("勇者"))));
    Say("sent MUnitRRequest as sequence " +
        std::to_string(session.send(std::make_shared<Game::MUnitRRequest>())));
    const auto until = std::chrono::steady_clock::now() + 3s;
    // Three requests were sent, so the third reply ends the wait. A missing one ends it after
    // three seconds, and the replies that did come are still listed.
    while (session.replies.size() < 3 && std::chrono::steady_clock::now() < until) {
        // Waits in slices of 100 ms, so the deadline is looked at about ten times a second even
        // when nothing arrives.
        if (session.transport().WaitReadable(100ms)) session.update();
    }
    for (const auto& [sequence, type] : session.replies) {
        Say("echo peer returned sequence " + std::to_string(sequence) + " of type " + std::to_string(type));
    }
    // Asked before the session is closed, so it shows what was kept while the connection was still
    // up.
    Say("kept for resending: " + std::to_string(session.keptRequests().size()) + " request(s)");
    session.close();
}

}  // namespace

void RunGameChapter() {
    LoadAssets();
    WriteAndReadTables();
    TalkToEchoPeer();
    // The cron text means 05:00 every day, and the minutes are rounded down: at 04:30:10 there are
    // 29 minutes and 50 seconds left, shown as 29. At 05:30:10 the next reset is tomorrow's, 1409
    // minutes away.
    Say("time stamp " + Game::TimeUtils::getTimeStampText() + ", next daily reset (cron \"0 5 * * *\") in " +
        std::to_string(std::chrono::duration_cast<std::chrono::minutes>(
                           *Game::TimeUtils::getNextCronTime("0 5 * * *", Game::TimeUtils::localNow()) -
                           Game::TimeUtils::localNow())
                           .count()) +
        " min");
}
