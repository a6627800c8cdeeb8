#pragma once

#include "Platform/Common/DeliveryThread.h"

namespace Platform::Mediation {

// How a network's SDK start goes: it reports success or failure, never reports, the start call throws
// at once, or the start call throws after the SDK already took the start (its success report follows).
enum class StartOutcome { Success, Failure, Never, Throw, ReportsThenThrows };

struct NetworkScript {
    StartOutcome outcome = StartOutcome::Success;
    // Engine frames until the report (0: at once, on the calling thread or a worker).
    int frames = 1;
    DeliveryThread thread = DeliveryThread::Main;

    static NetworkScript Succeeds(int frames = 1, DeliveryThread thread = DeliveryThread::Main) {
        return {StartOutcome::Success, frames, thread};
    }
    static NetworkScript Fails(int frames = 1, DeliveryThread thread = DeliveryThread::Main) {
        return {StartOutcome::Failure, frames, thread};
    }
    static NetworkScript NeverReports() { return {StartOutcome::Never, 0, DeliveryThread::Main}; }
    static NetworkScript Throws() { return {StartOutcome::Throw, 0, DeliveryThread::Main}; }
    static NetworkScript ReportsThenThrows(int frames = 1) {
        return {StartOutcome::ReportsThenThrows, frames, DeliveryThread::Main};
    }
};

}  // namespace Platform::Mediation
