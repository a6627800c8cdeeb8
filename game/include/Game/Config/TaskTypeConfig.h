/*
 * Maps the field numbers of a task-type record to its members, so a caller's functor can visit
 * them by number; the table itself comes from the ArrayTable base.
 */
#pragma once

#include <string>

#include "Game/Config/ArrayTable.h"
#include "Game/Config/ConfigRecord.h"
#include "Game/GameTexts.h"

namespace Game {

// How a kind of task is driven. Field numbers: 1 id, 2 isClientDrive, 3 needUpdate, 4 needSecondKey, 5
// needSecondKey2, 6 needCustomTask. Table kept by index (id).
class TaskTypeConfig final : public ConfigRecord<TaskTypeConfig>, public ArrayTable<TaskTypeConfig> {
public:
    static constexpr int DataID = 102;
    static constexpr int FieldCount = 6;
    static constexpr std::string_view TableName = Texts::TaskTypeConfigName;

    int id = 0;
    bool isClientDrive = false;
    // From here the members stand in another order than their numbers: this one is field 6,
    // needUpdate is field 3. Only the switch in visitField ties number to member.
    bool needCustomTask = false;
    bool needSecondKey2 = false;
    bool needSecondKey = false;
    bool needUpdate = false;

    const char* getDataClassName() const noexcept override { return "TaskTypeConfig"; }

    // Self may be const or not, so one switch serves reading and writing; f must accept both int
    // and bool, since every case is compiled.
    template <class Self, class F>
    static void visitField(Self& self, int number, F&& f) {
        switch (number) {
            case 1:
                f(self.id);
                break;
            case 2:
                f(self.isClientDrive);
                break;
            case 3:
                f(self.needUpdate);
                break;
            case 4:
                f(self.needSecondKey);
                break;
            case 5:
                f(self.needSecondKey2);
                break;
            case 6:
                f(self.needCustomTask);
                break;
            default:
                break;  // a number without a field
        }
    }
};

}  // namespace Game
