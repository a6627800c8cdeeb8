#pragma once

// The game side: a tag batch and one asset by GUID, a few configuration tables written and read as
// bytes, and three requests to a loopback echo peer.
void RunGameChapter();
