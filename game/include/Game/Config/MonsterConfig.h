#pragma once

#include <string>
#include <utility>

#include "Game/Config/ConfigRecord.h"
#include "Game/Config/MapTable.h"
#include "Game/GameTexts.h"

namespace Game {

// A monster. Field numbers: 1 fightUnitID, 2 name, 3 dropType, 4 dropDecideType, 5 dropScopeType, 6
// needRecoverAtBack, 7 notUseAOIActive, 8 id. Table kept by id.
class MonsterConfig final : public ConfigRecord<MonsterConfig>, public MapTable<MonsterConfig, int> {
public:
    static constexpr int DataID = 106;
    static constexpr int FieldCount = 8;
    static constexpr std::string_view TableName = Texts::MonsterConfigName;

    int fightUnitID = 0;
    std::string name;
    int dropType = 0;
    int dropDecideType = 0;
    int dropScopeType = 0;
    bool needRecoverAtBack = false;
    bool notUseAOIActive = false;
    int id = 0;

    const char* getDataClassName() const noexcept override { return "MonsterConfig"; }

    template <class Self, class F>
    static void visitField(Self& self, int number, F&& f) {
        switch (number) {
            case 1:
                f(self.fightUnitID);
                break;
            case 2:
                f(self.name);
                break;
            case 3:
                f(self.dropType);
                break;
            case 4:
                f(self.dropDecideType);
                break;
            case 5:
                f(self.dropScopeType);
                break;
            case 6:
                f(self.needRecoverAtBack);
                break;
            case 7:
                f(self.notUseAOIActive);
                break;
            case 8:
                f(self.id);
                break;
            default:
                break;  // a number without a field
        }
    }

    // Display texts the game fills in after loading; never part of the binary form.
    const std::string& getNameText() const noexcept { return _name; }
    void setNameText(std::string text) { _name = std::move(text); }

private:
    std::string _name;
};

}  // namespace Game
