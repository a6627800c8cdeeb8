#pragma once

namespace Foundation::IO::detail {

// Registers, once per process, the engine-end reset of the logger's and the log cache's state: the
// logger thread is drained first, so lines posted before the end land before anything is cleared.
void EnsureProcessReset();

// The live engine runs inside its editor (false without an engine).
bool EngineInEditor() noexcept;

}  // namespace Foundation::IO::detail
