#pragma once

#include <string>
#include <string_view>

namespace Foundation::Archive {

class IArchive;

// What an archive's Dispose calls: removes the registry entry under shortName + the archive's bare name,
// but only while that entry still holds `self` (a disposed old instance must not evict its successor).
// Checks the main thread like Archives::ReleaseArchive.
void ReleaseCachedArchive(const std::string& shortName, std::string_view archiveName, const IArchive& self);

}  // namespace Foundation::Archive
