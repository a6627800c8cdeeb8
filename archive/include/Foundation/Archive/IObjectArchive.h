#pragma once

#include <optional>

#include "Foundation/Archive/IArchive.h"
#include "Tasks/Task.h"

namespace Foundation::Archive {

// An archive holding one value of type T. The live object (MemoryValue) is what callers change; Save
// makes a snapshot of it and writes that in the background. Main thread only.
template <class T>
class IObjectArchive : public virtual IArchive {
public:
    // Snapshots the live object and has it written. The task completes (on no particular thread) once
    // the write that covers this snapshot has ended: true when the file holds it, false when writing
    // failed (the failure is logged; the file keeps its previous contents).
    virtual Tasks::Task<bool> Save() = 0;

    // Forgets the value and removes the file (and its backup).
    virtual void Clear() = 0;

    // A deep copy of the last saved (or loaded) snapshot; nullopt when there is none.
    virtual std::optional<T> Value() const = 0;
    // Replaces the live object; the snapshot changes at the next Save.
    virtual void SetValue(std::optional<T> value) = 0;

    // The live object, changed in place by callers before Save.
    virtual std::optional<T>& MemoryValue() = 0;
};

}  // namespace Foundation::Archive
