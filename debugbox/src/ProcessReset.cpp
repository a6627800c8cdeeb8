/*
 * Ties the logger's global state to the engine's life. Setters that store a callback, printer or
 * capture call EnsureProcessReset first, and the one hook it registers drains pending lines and
 * then empties the holders in turn.
 */
#include "ProcessReset.h"

#include <mutex>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "Foundation/IO/AsyncDispatcher.h"
#include "Foundation/IO/Dumps/LogHandler.h"
#include "Foundation/IO/Log.h"
#include "Foundation/IO/LogCat.h"
#include "Foundation/IO/LoggerObjects.h"
#include "Foundation/IO/StackCapture.h"
#include "Foundation/IO/VirtualLogCat.h"
#include "Platform/Native/LoggerLibrary.h"
#include "Vantor/Box/LogCache.h"

namespace Foundation::IO::detail {

void EnsureProcessReset() {
    static std::once_flag once;
    std::call_once(once, [] {
        Engine::GameEngine::RegisterProcessReset([] {
            AsyncDispatcher& dispatcher = AsyncDispatcher::Default();
            // Draining comes before the resets because a queued line still travels through the
            // callbacks and the cache when it is delivered. With no dispatcher prepared there is
            // nothing to wait for.
            if (dispatcher.IsPrepared()) dispatcher.Drain();
            Vantor::Box::LogCache::ResetForTests();
            LoggerObjects::ResetForTests();
            Log::ResetForTests();
            VirtualLogCat::ResetForTests();
            Dumps::LogHandler::ResetForTests();
            LogCat::ResetForTests();
            StackCapture::ResetForTests();
            // Lines the drain delivered must not reach the next engine's record.
            Platform::Native::LoggerLibrary::Reset();
        });
    });
}

bool EngineInEditor() noexcept {
    try {
        // Exists is asked first, so without an engine the editor question is not put at all.
        return Engine::GameEngine::Exists() && Engine::Application::isEditor();
    } catch (...) {
        return false;  // the engine ended meanwhile
    }
}

}  // namespace Foundation::IO::detail
