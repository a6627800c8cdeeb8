#pragma once

#include <string>
#include <vector>

#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayoutOption.h"

namespace Engine::IMGUI {

// Controls placed by the automatic layout: a first pass of each event (EventType::Layout) collects
// what the code asks for, the layout sizes it, and the event's own pass gets the rectangles in the
// same order. Groups stack their children horizontally or vertically; a style's margins separate
// neighbours and its padding insets a group.
class GUILayout {
public:
    static GUILayoutOption Width(float w) { return {GUILayoutOption::Type::FixedWidth, w}; }
    static GUILayoutOption Height(float h) { return {GUILayoutOption::Type::FixedHeight, h}; }
    static GUILayoutOption MinWidth(float w) { return {GUILayoutOption::Type::MinWidth, w}; }
    static GUILayoutOption MaxWidth(float w) { return {GUILayoutOption::Type::MaxWidth, w}; }
    static GUILayoutOption MinHeight(float h) { return {GUILayoutOption::Type::MinHeight, h}; }
    static GUILayoutOption MaxHeight(float h) { return {GUILayoutOption::Type::MaxHeight, h}; }
    static GUILayoutOption ExpandWidth(bool on) { return {GUILayoutOption::Type::StretchWidth, on ? 1.0f : 0.0f}; }
    static GUILayoutOption ExpandHeight(bool on) { return {GUILayoutOption::Type::StretchHeight, on ? 1.0f : 0.0f}; }

    static void Label(const GUIContent& content, const GUILayoutOptions& options = {});
    static void Label(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options = {});
    static void Box(const GUIContent& content, const GUILayoutOptions& options = {});
    static void Box(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options = {});
    static bool Button(const GUIContent& content, const GUILayoutOptions& options = {});
    static bool Button(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options = {});
    static bool Toggle(bool value, const GUIContent& content, const GUILayoutOptions& options = {});
    static bool Toggle(bool value, const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options = {});
    static std::string TextField(const std::string& text, const GUILayoutOptions& options = {});
    static std::string TextField(const std::string& text, const GUIStyle& style, const GUILayoutOptions& options = {});
    static int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount,
                             const GUILayoutOptions& options = {});
    static int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, const GUIStyle& style,
                             const GUILayoutOptions& options = {});

    static void Space(float pixels);
    static void FlexibleSpace();

    static void BeginHorizontal(const GUILayoutOptions& options = {});
    static void BeginHorizontal(const GUIStyle& style, const GUILayoutOptions& options = {});
    static void EndHorizontal();
    static void BeginVertical(const GUILayoutOptions& options = {});
    static void BeginVertical(const GUIStyle& style, const GUILayoutOptions& options = {});
    static void EndVertical();

    static Vector2 BeginScrollView(Vector2 scrollPosition, const GUILayoutOptions& options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   const GUIStyle& horizontalScrollbar, const GUIStyle& verticalScrollbar,
                                   const GUIStyle& background, const GUILayoutOptions& options = {});
    static Vector2 BeginScrollView(Vector2 scrollPosition, const GUIStyle& style, const GUILayoutOptions& options = {});
    static void EndScrollView();

    // A fixed area of the screen with its own layout.
    static void BeginArea(const Rect& screenRect);
    static void EndArea();

    // A window sized to its content (at least the given size).
    static Rect Window(int id, const Rect& screenRect, WindowFunction func, const std::string& title,
                       const GUILayoutOptions& options = {});
    static Rect Window(int id, const Rect& screenRect, WindowFunction func, const std::string& title,
                       const GUIStyle& style, const GUILayoutOptions& options = {});
};

class GUILayoutUtility {
public:
    static Rect GetRect(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options = {});
    static Rect GetRect(float width, float height, const GUILayoutOptions& options = {});
    static Rect GetRect(float width, float height, const GUIStyle& style, const GUILayoutOptions& options = {});
    // The rectangle of the last control placed (in the Layout pass: an empty one).
    static Rect GetLastRect();
};

}  // namespace Engine::IMGUI
