/*
 * Binds each environment page to its data twice, once for the retained box and once for the legacy
 * one. The two base classes do the drawing and ask the subclass for its content through Page() and
 * for its layout through Scrolls(). The final classes add only a title and a choice of
 * EnvironmentDumps function, so both boxes take their texts from the same source. A new page needs
 * a class in each family to appear in both boxes.
 */
#pragma once

#include <string>

#include "Engine/Vector2.h"
#include "Vantor/Box/Environment/DumpPage.h"
#include "Vantor/Box/Environment/ISubPanel.h"

namespace Vantor::Box {

// A retained sub-page: its texts are read when it is drawn (a column with a top padding of 10,
// scrolling when `scrolls`).
class DumpSubPanel : public ISubPanel {
public:
    void DrawGUI(Engine::UIElements::VisualElement& parent) override;

protected:
    // Returns a fresh page by value, so the rows are a snapshot: a value that changes later shows
    // only after another draw.
    virtual DumpPage Page() const = 0;
    virtual bool Scrolls() const { return false; }
};

// A legacy sub-page: its texts are read again in every pass.
class LegacyDumpSubPanel : public ILegacySubPanel {
public:
    // Runs in each pass, and each run builds the page's strings and button actions anew, so Page()
    // should stay cheap.
    void DrawGUI() override;

protected:
    virtual DumpPage Page() const = 0;
    // The system page puts its rows into a scroll view in the skin's "Box" style.
    virtual bool Scrolls() const { return false; }
    // Kept in the object because an immediate-mode scroll view holds no position itself; a local
    // variable would jump back to the top in each pass.
    Engine::Vector2 scrollPosition_;
};

class SystemDump final : public DumpSubPanel {
public:
    std::string Title() const override { return "设备信息"; }
protected:
    DumpPage Page() const override { return EnvironmentDumps::System(); }
    bool Scrolls() const override { return true; }
};
class ScreenDump final : public DumpSubPanel {
public:
    std::string Title() const override { return "屏幕信息"; }
protected:
    DumpPage Page() const override { return EnvironmentDumps::Screen(); }
};
class MemoryDump final : public DumpSubPanel {
public:
    std::string Title() const override { return "内存信息"; }
protected:
    DumpPage Page() const override { return EnvironmentDumps::Memory(); }
    // The retained memory page scrolls, while LegacyMemoryDump keeps the default and doesn't.
    bool Scrolls() const override { return true; }
};
class EnvironmentDump final : public DumpSubPanel {
public:
    std::string Title() const override { return "项目信息"; }
protected:
    DumpPage Page() const override { return EnvironmentDumps::Project(false); }
};
class QualityOperator final : public DumpSubPanel {
public:
    std::string Title() const override { return "美术品质"; }
protected:
    DumpPage Page() const override { return EnvironmentDumps::Quality(); }
};

class LegacySystemDump final : public LegacyDumpSubPanel {
public:
    std::string Title() const override { return "设备信息"; }
protected:
    DumpPage Page() const override { return EnvironmentDumps::System(); }
    bool Scrolls() const override { return true; }
};
class LegacyScreenDump final : public LegacyDumpSubPanel {
public:
    std::string Title() const override { return "屏幕信息"; }
protected:
    DumpPage Page() const override { return EnvironmentDumps::Screen(); }
};
class LegacyMemoryDump final : public LegacyDumpSubPanel {
public:
    std::string Title() const override { return "内存信息"; }
protected:
    DumpPage Page() const override { return EnvironmentDumps::Memory(); }
};
class LegacyEnvironmentDump final : public LegacyDumpSubPanel {
public:
    std::string Title() const override { return "项目信息"; }
protected:
    // True adds the test-data row and the quit button, which EnvironmentDump leaves out by passing
    // false.
    DumpPage Page() const override { return EnvironmentDumps::Project(true); }
};
// A changed quality level shows in the next pass, since the row is read again there.
class LegacyQualityOperator final : public LegacyDumpSubPanel {
public:
    std::string Title() const override { return "美术品质"; }
protected:
    DumpPage Page() const override { return EnvironmentDumps::Quality(); }
};

}  // namespace Vantor::Box
