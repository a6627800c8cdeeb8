#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Engine/UIElements/VisualElement.h"

namespace EngineTests {

// A named element with inline declarations that must all parse.
inline std::shared_ptr<Engine::UIElements::VisualElement> Box(const char* name, const char* style) {
    auto e = std::make_shared<Engine::UIElements::VisualElement>();
    e->SetName(name);
    EXPECT_EQ(e->style().SetDeclarations(style), 0) << style;
    return e;
}

}  // namespace EngineTests
