#pragma once

#include <optional>

#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Config/AdFillRecord.h"
#include "Tasks/Task.h"

namespace MorrowMediation::Config {

// The engine's entry for writing fills and reading the dynamic price floor. Stateless; main thread.
class FillRecordRecorder {
public:
    static FillRecordRecorder& Instance();

    // Fire and forget; a failing insert is not observed.
    void RecordFill(std::optional<AdFillRecord> record);
    // The highest of the format's last 20 fills times the remote rate of the format (0.9 when the
    // rate is missing, not above 0 or not a number); 0 with no fills, -1 for a failed store.
    Tasks::Task<double> GetFloorValue(Api::AdFormat format);
};

}  // namespace MorrowMediation::Config
