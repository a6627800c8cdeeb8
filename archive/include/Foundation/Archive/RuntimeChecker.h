#pragma once

namespace Foundation::Archive {

// The archives' main-thread test.
class RuntimeChecker {
public:
    RuntimeChecker() = delete;

    // Whether the program runs inside the engine's editor; read from the engine once per engine.
    static bool IsEditor();

    // False on a thread without a synchronisation context (the engine installs one on its main thread
    // only); otherwise true outside the editor. In the editor: whether this is the main thread.
    static bool IsMainThread();

    // Raises AssertionException "Method Called required on main thread." off the main thread.
    static void CheckMainThread();

    static void ResetForTests() noexcept;
};

}  // namespace Foundation::Archive
