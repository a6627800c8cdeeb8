#pragma once

// What the demo phone and SDKs will answer the attribution package (set before the packages start).
void PrepareAttributionPhone();

// Attribution and privacy: the campaigns the platforms reported, the GetCampaign answer, tracking calls
// reaching Adjust and AppsFlyer, a long install referrer sent in pieces, the client id, and the privacy
// page opened and answered (the answer is kept: the next run answers the other way).
void RunAttributionChapter();
