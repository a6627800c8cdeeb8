#pragma once

#include <string>
#include <utility>

#include "Game/Config/ConfigRecord.h"
#include "Game/Config/MapTable.h"
#include "Game/GameTexts.h"

namespace Game {

// A system mail. Field numbers: 1 id, 2 type, 3 title, 4 rewardID, 5 effectiveTime, 6 content. Table kept by
// id.
class MailConfig final : public ConfigRecord<MailConfig>, public MapTable<MailConfig, int> {
public:
    static constexpr int DataID = 105;
    static constexpr int FieldCount = 6;
    static constexpr std::string_view TableName = Texts::MailConfigName;

    int id = 0;
    int type = 0;
    std::string title;
    int rewardID = 0;
    int effectiveTime = 0;
    std::string content;

    const char* getDataClassName() const noexcept override { return "MailConfig"; }

    template <class Self, class F>
    static void visitField(Self& self, int number, F&& f) {
        switch (number) {
            case 1:
                f(self.id);
                break;
            case 2:
                f(self.type);
                break;
            case 3:
                f(self.title);
                break;
            case 4:
                f(self.rewardID);
                break;
            case 5:
                f(self.effectiveTime);
                break;
            case 6:
                f(self.content);
                break;
            default:
                break;  // a number without a field
        }
    }

    // Display texts the game fills in after loading; never part of the binary form.
    const std::string& getTitleText() const noexcept { return _title; }
    void setTitleText(std::string text) { _title = std::move(text); }
    const std::string& getContentText() const noexcept { return _content; }
    void setContentText(std::string text) { _content = std::move(text); }

private:
    std::string _title;
    std::string _content;
};

}  // namespace Game
