#pragma once

// Gives the Firebase stand-in its "server" values from the demo's resource file
// (resources/firebase_remote_config.json). Call it before the first frames of the session, since the
// fetch of the start-up takes whatever the server holds when it completes; later calls do nothing.
void PrepareRemoteConfigServer();

// After the start-up: awaits the remote configuration's Firebase fetch while stepping frames, then
// prints a few values with their sources.
void RunRemoteConfigChapter();
