#pragma once

#include <string>

#include "Game/Config/ConfigRecord.h"
#include "Game/Config/MapTable.h"
#include "Game/GameTexts.h"

namespace Game {

// One text in each language, by key. Field numbers: 1 en_US, 2 zh_CN, 3 key. Table kept by key.
class LanguageConfig final : public ConfigRecord<LanguageConfig>,
                             public MapTable<LanguageConfig, std::string> {
public:
    static constexpr int DataID = 104;
    static constexpr int FieldCount = 3;
    static constexpr std::string_view TableName = Texts::LanguageConfigName;

    std::string en_US;
    std::string zh_CN;
    std::string key;

    const char* getDataClassName() const noexcept override { return "LanguageConfig"; }

    template <class Self, class F>
    static void visitField(Self& self, int number, F&& f) {
        switch (number) {
            case 1:
                f(self.en_US);
                break;
            case 2:
                f(self.zh_CN);
                break;
            case 3:
                f(self.key);
                break;
            default:
                break;  // a number without a field
        }
    }
};

}  // namespace Game
