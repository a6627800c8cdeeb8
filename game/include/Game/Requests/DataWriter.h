#pragma once

#include <string>
#include <string_view>

namespace Game {

// Builds the readable text of a record: one "label:value" line per field, indented by depth.
class DataWriter {
public:
    std::string sb;

    void writeTabs() { sb.append(static_cast<std::size_t>(_depth), '\t'); }
    void writeEnter() { sb.push_back('\n'); }
    void writeLeftBrace() {
        writeTabs();
        sb.push_back('{');
        writeEnter();
        ++_depth;
    }
    void writeRightBrace() {
        if (_depth > 0) --_depth;
        writeTabs();
        sb.push_back('}');
    }
    // One field line: tabs, label, ':', value, end of line.
    void writeField(std::string_view label, std::string_view value) {
        writeTabs();
        sb.append(label);
        sb.push_back(':');
        sb.append(value);
        writeEnter();
    }

private:
    int _depth = 0;
};

}  // namespace Game
