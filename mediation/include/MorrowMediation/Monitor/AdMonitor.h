#pragma once

#include "MorrowMediation/Monitor/AdMonitorMode.h"

namespace MorrowMediation::Monitor {

// The ad monitor's mode, read from the key store at first use ("lib_m_debugger_ad_monitor"; None
// outside a debug package on Android). Any thread; the first use makes the controller (main thread).
class AdMonitor {
public:
    static AdMonitorMode Mode();
    // Sets and stores the mode when it differs (the key store keeps it only in a debug package on
    // Android).
    static void SetMode(AdMonitorMode mode);
    // The monitor is in effect: a debug package on Android with a mode other than None.
    static bool IsOn();
    // Test ads apply: the mode is TemplateAd in a debug package on Android; elsewhere in the editor.
    static bool IsTemplateMode();

    static void ResetForTests() noexcept;
};

}  // namespace MorrowMediation::Monitor
