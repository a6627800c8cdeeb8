#pragma once

// The framework's start-up on the running engine: both load phases, a few seconds of frames, then the
// packages' statuses and the registered settings.
void RunPackagesChapter();
