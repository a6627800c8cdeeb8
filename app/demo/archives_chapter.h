#pragma once

// A small record stored and reloaded through two archive kinds, and the files they left behind.
void RunArchivesChapter();
