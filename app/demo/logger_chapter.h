#pragma once

// The developer logger after the start-up: what the framework's loggers sent to the system log, a
// burst through an asynchronous printer from two threads, the "-virtualLog" command, and the debug
// box's log cache with its per-level counts and one search.
void RunLoggerChapter();
