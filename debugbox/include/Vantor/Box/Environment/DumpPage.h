#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Vantor::Box {

struct DumpButton {
    std::string text;
    std::function<void()> action;
};

// What one environment sub-page shows, read from the engine's queries when it is made: the heading,
// the rows (label and value in one text) and the buttons. Both boxes draw it.
struct DumpPage {
    std::string heading;
    std::vector<std::string> rows;
    std::vector<DumpButton> buttons;
};

// The pages' contents. The legacy project page adds the test-data row and the quit button.
class EnvironmentDumps {
public:
    static DumpPage System();
    static DumpPage Screen();
    static DumpPage Memory();
    static DumpPage Project(bool legacy);
    static DumpPage Quality();

    // A float as .NET prints it: the shortest text that reads back as the same float ("326", "2.0375").
    static std::string FloatText(float value);
    // Bytes as whole millions ("2MB" for 2,999,999).
    static std::string Megabytes(long long bytes);
    // "图形质量：" with the current level's name, " [最低]" at the first level, " [最高]" at the last.
    static std::string QualityRow();
};

}  // namespace Vantor::Box
