/*
 * Produces the stack that goes with a log line. Capture uses the installed IStackCapture, or the
 * live one if none is installed; the live one walks the stack with Boost and passes each symbol
 * name to ParseFrame. ParseFrame splits a C++ name into type, method and short parameter types by
 * counting bracket depth, so separators inside templates or parameter lists do not split it.
 */
#include "Foundation/IO/StackCapture.h"

#include <mutex>
#include <string>
#include <vector>

#include <boost/stacktrace.hpp>

#include "ProcessReset.h"

namespace Foundation::IO {

namespace {

// The innermost frames are the capture's own; they are skipped by their Foundation::IO names anyway,
// but a frame without a symbol (a static function) would otherwise show as Unknown.
class LiveStackCapture final : public IStackCapture {
public:
    std::shared_ptr<const StackTrace> Capture(bool withFileInfo) override {
        // Leaves out the innermost frame and keeps at most 128.
        const boost::stacktrace::stacktrace trace(1, 128);
        std::vector<StackFrame> frames;
        frames.reserve(trace.size());
        for (const boost::stacktrace::frame& raw : trace) {
            const std::string name = raw.name();
            if (name.empty()) continue;  // no symbol: nothing a reader could use
            StackFrame frame = StackCapture::ParseFrame(name);
            // Source positions need a separate debug-info lookup for each frame, so they are
            // fetched on request only.
            if (withFileInfo) {
                frame.fileName = raw.source_file();
                frame.line = static_cast<int>(raw.source_line());
            }
            frames.push_back(std::move(frame));
        }
        return std::make_shared<const StackTrace>(std::move(frames));
    }
};

struct State {
    std::mutex mutex;
    // Null means that Capture falls back to Live.
    std::shared_ptr<IStackCapture> installed;
};

State& GetState() {
    static State& state = *new State;  // lines may still be written while the process exits
    return state;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool IsOpen(char c) {
    return c == '(' || c == '<' || c == '{' || c == '[';
}
bool IsClose(char c) {
    return c == ')' || c == '>' || c == '}' || c == ']';
}

// Position of the last "::" at nesting depth 0, or npos.
std::size_t LastTopLevelScope(std::string_view text) {
    // In "A::B<C::D>::E" the "::" inside the angle brackets sits at depth 1 and is passed over, so
    // the result is 10, the position of the one before E.
    int depth = 0;
    std::size_t found = std::string_view::npos;
    // The bound keeps text[i + 1] inside the view and makes an empty text skip the loop.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (IsOpen(text[i])) {
            ++depth;
        } else if (IsClose(text[i])) {
            --depth;
        } else if (depth == 0 && text[i] == ':' && text[i + 1] == ':') {
            found = i;
            // Steps over the second colon so that it cannot pair up with a following one.
            ++i;
        }
    }
    return found;
}

// Drops the leading namespaces but keeps template arguments and qualifiers: "ns::Item const&"
// becomes "Item const&", and "std::vector<a::B>" becomes "vector<a::B>".
std::string ShortTypeName(std::string_view type) {
    type = Trim(type);
    const std::size_t scope = LastTopLevelScope(type);
    return std::string(scope == std::string_view::npos ? type : type.substr(scope + 2));
}

}  // namespace

// For "void ns::Box<int>::Put<a::B>(a::B const&, int) const" the trailing " const" goes first,
// then the parameters are read as "B const&" and "int". The return type "void" is dropped, and the
// last top-level "::" leaves the type "ns::Box<int>" and the method "Put<a::B>".
StackFrame StackCapture::ParseFrame(std::string_view name) {
    StackFrame frame;
    name = Trim(name);
    // The parameter list is recognised below only if the name ends in ')', so qualifiers behind it
    // have to go first. The size test keeps a name from being cut down to nothing.
    for (std::string_view suffix : {" const", " volatile", " &&", " &", " noexcept"}) {
        while (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
            name.remove_suffix(suffix.size());
    }
    std::string_view qualified = name;
    if (!name.empty() && name.back() == ')') {
        int depth = 0;
        std::size_t open = std::string_view::npos;
        // Scanning backwards finds the bracket that matches the last ')'. In "Run(void (*)(int))"
        // the inner pairs cancel out and the search stops at the one after Run.
        for (std::size_t i = name.size(); i-- > 0;) {
            if (IsClose(name[i])) {
                ++depth;
            } else if (IsOpen(name[i]) && --depth == 0) {
                open = i;
                break;
            }
        }
        // A match at index 0 would leave no name in front of it, so the whole text is then kept as
        // the name.
        if (open != std::string_view::npos && open > 0) {
            qualified = name.substr(0, open);
            const std::string_view params = name.substr(open + 1, name.size() - open - 2);
            int level = 0;
            std::size_t start = 0;
            // The index runs one past the end so that the last parameter is closed like one
            // followed by a comma. "int, ns::Pair<a, b>" gives "int" and "Pair<a, b>", because the
            // comma inside the brackets is at level 1.
            for (std::size_t i = 0; i <= params.size(); ++i) {
                if (i < params.size() && IsOpen(params[i])) ++level;
                if (i < params.size() && IsClose(params[i])) --level;
                if (i == params.size() || (level == 0 && params[i] == ',')) {
                    const std::string_view one = Trim(params.substr(start, i - start));
                    // Both "f()" and "f(void)" end up with an empty list.
                    if (!one.empty() && one != "void") frame.parameterTypes.push_back(ShortTypeName(one));
                    start = i + 1;
                }
            }
        }
    }
    // A template function's name starts with its return type: drop what stands before the last blank
    // at depth 0.
    int depth = 0;
    std::size_t blank = std::string_view::npos;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        if (IsOpen(qualified[i])) ++depth;
        else if (IsClose(qualified[i])) --depth;
        else if (depth == 0 && qualified[i] == ' ') blank = i;
    }
    // Blanks can belong to an operator's name: in "A::operator bool" the last blank follows
    // "operator", so nothing is dropped and the method stays "operator bool".
    if (blank != std::string_view::npos && qualified.substr(blank + 1).find("operator") != 0 &&
        qualified.substr(0, blank).find("operator") == std::string_view::npos)
        qualified = qualified.substr(blank + 1);
    const std::size_t scope = LastTopLevelScope(qualified);
    // Without a scope typeName stays empty, and LogText prints such a frame as Unknown.
    if (scope == std::string_view::npos) {
        frame.methodName = std::string(qualified);
    } else {
        frame.typeName = std::string(qualified.substr(0, scope));
        frame.methodName = std::string(qualified.substr(scope + 2));
    }
    return frame;
}

std::shared_ptr<const StackTrace> StackCapture::Capture(bool withFileInfo) {
    std::shared_ptr<IStackCapture> capture;
    {
        // The lock covers just the pointer copy. That copy keeps the capture alive through the
        // walk even if another thread replaces it.
        State& state = GetState();
        std::lock_guard lock(state.mutex);
        capture = state.installed;
    }
    if (!capture) capture = Live();
    return capture->Capture(withFileInfo);
}

void StackCapture::Install(std::shared_ptr<IStackCapture> capture) {
    detail::EnsureProcessReset();
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    state.installed = std::move(capture);
}

std::shared_ptr<IStackCapture> StackCapture::Live() {
    // The shared pointer itself is on the heap and never freed, so the live capture can still be
    // used while the process exits.
    static const std::shared_ptr<IStackCapture>& live = *new std::shared_ptr<IStackCapture>(
        std::make_shared<LiveStackCapture>());
    return live;
}

void StackCapture::ResetForTests() noexcept {
    State& state = GetState();
    // Declared before the lock, so it is destroyed after the unlock and the old capture's
    // destructor does not run under the mutex.
    std::shared_ptr<IStackCapture> old;
    std::lock_guard lock(state.mutex);
    old = std::move(state.installed);
}

}  // namespace Foundation::IO
