/*
 * Gives engine-backed tests a fixture that builds one engine on its own temporary folder, advances
 * it by frames and searches its console, and a helper that turns bytes into text for comparison.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/LogType.h"
#include "Engine/TempFolder.h"

// A fresh engine per test; its end empties the static tables, the registry and the stand-ins.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::EngineOptions options;
        options.persistentDataPath = folder_.path() / "persistent";
        engine_ = std::make_unique<Engine::GameEngine>(options);
    }
    void TearDown() override { engine_.reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }
    bool ConsoleHas(Engine::LogType kind, const std::string& fragment) {
        return engine_->Console().ContainsText(kind, fragment);
    }

    // Declared before the engine, so the folder is destroyed after it even if TearDown has not
    // reset the engine.
    Engine::TempFolder folder_;
    std::unique_ptr<Engine::GameEngine> engine_;
};

// Writes the high half of each byte first: 0x02, 0x20 gives "02 20", and no bytes give an empty
// string.
inline std::string Hex(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out.push_back(' ');
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}
