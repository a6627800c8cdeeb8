#pragma once

#include <chrono>
#include <functional>

// Steps engine frames until `done` holds. Background work runs on real pool threads while the demo's
// frames step as fast as they run, so each frame also yields a millisecond of real time; gives up
// (false) after `limit` of real time.
bool StepFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
