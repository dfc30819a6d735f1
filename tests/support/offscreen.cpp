/*
 * Writes a one-screen description for Qt's offscreen display to a per-process JSON file in the
 * temp folder and points QT_QPA_PLATFORM at it. A file-scope holder removes that file as the
 * process exits.
 */
#include "tests/support/offscreen.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vtest {
namespace {
// The display reads its configuration once, as Qt starts; the file goes at
// exit.
struct ConfigFile {
    std::filesystem::path path;
    ~ConfigFile() {
        std::error_code ignored;
        // Path stays empty when UseOffscreenScreen never wrote a file, so there is then nothing to
        // remove.
        if (!path.empty()) std::filesystem::remove(path, ignored);
    }
};
ConfigFile config;
}  // namespace

void UseOffscreenScreen(int width, int height) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // An unset platform goes on; one with options, such as "offscreen:...", is kept as it is.
    if (platform && std::string(platform) != "offscreen") return;
    config.path = std::filesystem::temp_directory_path() / ("vrn-offscreen-" + std::to_string(getpid()) + ".json");
    std::ofstream(config.path) << R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true, )"
                               << R"("screens": [{"name": "screen", "x": 0, "y": 0, "width": )" << width
                               << R"(, "height": )" << height << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.path.string()).c_str(), 1);
}
}  // namespace vtest
