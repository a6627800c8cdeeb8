/*
 * Describes one battle row and maps its field numbers to members, so the inherited ConfigRecord
 * code can both write and read it through visitField. The switch array for TableName picks the
 * fields and their order, so both sides need the same array.
 */
#pragma once

#include <string>

#include "Game/Config/ConfigRecord.h"
#include "Game/Config/MapTable.h"
#include "Game/GameTexts.h"

namespace Game {

// A battle's state timings. Field numbers: 1 id, 2 enterStateTime, 3 preStateTime, 4 runningStateTime, 5
// overStateTime, 6 resultStateTime, 7 isIndependent. Table kept by id.
class BattleConfig final : public ConfigRecord<BattleConfig>, public MapTable<BattleConfig, int> {
public:
    static constexpr int DataID = 101;
    // Only the array 1 to 7 in order takes the unrolled path; any other is looped over.
    static constexpr int FieldCount = 7;
    static constexpr std::string_view TableName = Texts::BattleConfigName;

    // Reading leaves unlisted fields untouched: with 1, 2, 7, a new row keeps preStateTime at 0.
    int id = 0;
    int enterStateTime = 0;
    int preStateTime = 0;
    int runningStateTime = 0;
    int overStateTime = 0;
    bool isIndependent = false;
    int resultStateTime = 0;

    const char* getDataClassName() const noexcept override { return "BattleConfig"; }

    // Self is const when writing and mutable when reading; the member's type selects the stream
    // call.
    template <class Self, class F>
    static void visitField(Self& self, int number, F&& f) {
        switch (number) {
            case 1:
                f(self.id);
                break;
            case 2:
                f(self.enterStateTime);
                break;
            case 3:
                f(self.preStateTime);
                break;
            case 4:
                f(self.runningStateTime);
                break;
            case 5:
                f(self.overStateTime);
                break;
            case 6:
                f(self.resultStateTime);
                break;
            case 7:
                f(self.isIndependent);
                break;
            default:
                break;  // a number without a field
        }
    }
};

}  // namespace Game
