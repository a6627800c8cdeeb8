#pragma once

#include <string>

#include "Game/Config/ArrayTable.h"
#include "Game/Config/ConfigRecord.h"
#include "Game/GameTexts.h"

namespace Game {

// A kind of unit movement. Field numbers: 1 id, 2 radio, 3 motionID. Table kept by index (id).
class UnitMoveTypeConfig final : public ConfigRecord<UnitMoveTypeConfig>,
                                 public ArrayTable<UnitMoveTypeConfig> {
public:
    static constexpr int DataID = 103;
    static constexpr int FieldCount = 3;
    static constexpr std::string_view TableName = Texts::UnitMoveTypeConfigName;

    int id = 0;
    float radio = 0.0f;
    int motionID = 0;

    const char* getDataClassName() const noexcept override { return "UnitMoveTypeConfig"; }

    template <class Self, class F>
    static void visitField(Self& self, int number, F&& f) {
        switch (number) {
            case 1:
                f(self.id);
                break;
            case 2:
                f(self.radio);
                break;
            case 3:
                f(self.motionID);
                break;
            default:
                break;  // a number without a field
        }
    }
};

}  // namespace Game
