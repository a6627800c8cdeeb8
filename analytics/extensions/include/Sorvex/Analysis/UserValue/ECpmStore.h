#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Foundation/GameServices/ILogger.h"
#include "Sorvex/Analysis/UserValue/ECpmAdFormat.h"
#include "Sorvex/Analysis/UserValue/ECpmRecord.h"
#include "Sorvex/Analysis/UserValue/ValueReporting.h"
#include "Sorvex/Core/Model/JsonStorage.h"

namespace Sorvex::Extension::UserValueEvent {

// The eCPM thresholds and the ones reported, in a JSON storage. Main thread.
class ECpmStore {
public:
    ECpmStore(std::string storagePath, std::shared_ptr<Foundation::GameServices::ILogger> logger,
              std::shared_ptr<IValueReporting> reporting);

    // Takes this start's thresholds from the remote text (an empty text: nothing).
    void ApplyECpmConfig(std::string_view text);
    // Reports every threshold below the amount not reported before (the format's and the common ones).
    void CheckECpm(double amount, ECpmAdFormat format);
    bool Activated() const { return activated_; }

    ECpmRecord& Record();
    Core::Model::JsonStorage<ECpmRecord>& Storage() { return storage_; }

    // "ecpm_exceed_0_5": the key, "_exceed_" and the threshold's shortest text with "." as "_".
    static std::string EventName(std::string_view key, double threshold);

private:
    bool Cross(ECpmThresholdInfo& info, double amount);
    void Save();

    Core::Model::JsonStorage<ECpmRecord> storage_;
    std::shared_ptr<Foundation::GameServices::ILogger> logger_;
    std::shared_ptr<IValueReporting> reporting_;
    bool activated_ = false;
    bool prepared_ = false;
};

}  // namespace Sorvex::Extension::UserValueEvent
