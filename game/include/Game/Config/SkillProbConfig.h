#pragma once

#include <string>

#include "Game/Config/ConfigRecord.h"
#include "Game/Config/MapTable.h"
#include "Game/GameTexts.h"

namespace Game {

// A skill probability. Field numbers: 1 id, 2 value. Table kept by id.
class SkillProbConfig final : public ConfigRecord<SkillProbConfig>, public MapTable<SkillProbConfig, int> {
public:
    static constexpr int DataID = 107;
    static constexpr int FieldCount = 2;
    static constexpr std::string_view TableName = Texts::SkillProbConfigName;

    int id = 0;
    int value = 0;

    const char* getDataClassName() const noexcept override { return "SkillProbConfig"; }

    template <class Self, class F>
    static void visitField(Self& self, int number, F&& f) {
        switch (number) {
            case 1:
                f(self.id);
                break;
            case 2:
                f(self.value);
                break;
            default:
                break;  // a number without a field
        }
    }
};

}  // namespace Game
