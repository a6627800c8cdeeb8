// Renders a layout file (with an optional style sheet) to a PNG, and optionally prints its text dump.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "Engine/UIElements/Panel.h"
#include "Engine/UIElements/StyleSheet.h"
#include "Engine/UIElements/VisualTreeAsset.h"
#include "Renderer/ScreenRenderer.h"
#include "Renderer/TextDump.h"
#include "Support/File.h"

namespace {

// Returns 2, so a caller can tell a wrong command line from a failed run, which ends with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: render-screen <layout.uxml> [--theme <sheet.uss>] [--size WxH] [--scale S] [--out <file.png>] "
                 "[--dump]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::filesystem::path layout = argv[1];
    std::filesystem::path theme;
    // By default the picture goes next to the layout: menus/box.uxml gives menus/box.png.
    std::filesystem::path out = std::filesystem::path(layout).replace_extension(".png");
    float width = 1080;
    float height = 1920;
    // Together with the default size this makes a picture of 540 by 960 pixels.
    float scale = 0.5f;
    bool dump = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last matches no branch and ends in the usage
        // text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--theme" && hasValue) {
            theme = argv[++i];
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--size" && hasValue) {
            // Both numbers must be read, as in 800x600; a lone 800 is refused.
            if (std::sscanf(argv[++i], "%fx%f", &width, &height) != 2 || width <= 0 || height <= 0) return Usage();
        } else if (arg == "--scale" && hasValue) {
            // Text that is not a number reads as 0, which the next check refuses.
            scale = std::strtof(argv[++i], nullptr);
            if (scale <= 0) return Usage();
        } else if (arg == "--dump") {
            dump = true;
        } else {
            return Usage();
        }
    }
    // Errors thrown while reading, parsing or drawing become a message and exit code 1.
    try {
        Engine::UIElements::Panel panel;
        panel.SetSize({width, height});
        if (!theme.empty()) panel.SetStyleSheet(Engine::UIElements::StyleSheet::Parse(Support::File::ReadAll(theme)));
        Engine::UIElements::VisualTreeAsset::Parse(Support::File::ReadAll(layout))->CloneTree(panel.visualTree());
        if (!Renderer::ScreenRenderer::RenderPanel(panel, out, scale)) {
            std::fprintf(stderr, "render-screen: could not write %s\n", out.string().c_str());
            return 1;
        }
        // Comes after RenderPanel because the dump needs the layout made there. The output path is
        // printed last, after any dump.
        if (dump) std::fputs(Renderer::TextDump::Of(panel.visualTree()).c_str(), stdout);
        std::printf("%s\n", out.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render-screen: %s\n", e.what());
        return 1;
    }
    return 0;
}
