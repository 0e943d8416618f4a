#include "app/WebFrameLoop.h"

#include "app/Game.h"
#include "platform/prefs/WebProfileFolder.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace app {
namespace {

// clang-format off
EM_JS(void, tellPageTheGameEnded, (int status), {
    if (Module.onGameEnd) Module.onGameEnd(status);
});
// clang-format on

// The page's view of the run (window.volantisPage): frames run and the active scene, which the page's own
// scripts and the browser test read.
// clang-format off
EM_JS(void, tellPageAboutTheFrame, (const char* scene), {
    const page = window.volantisPage || (window.volantisPage = {});
    page.frames = (page.frames || 0) + 1;
    const name = UTF8ToString(scene);
    if (page.scene !== name) {
        page.scene = name;
        console.log('Volantis: scene ' + name);
    }
});
// clang-format on

// The heap-owned state the callbacks share: the run and the folder that keeps the profile.
struct BrowserRun {
    std::unique_ptr<GameRun> run;
    engine::WebProfileFolder player;
};

void oneFrame(void* arg) {
    auto* browser = static_cast<BrowserRun*>(arg);
    const bool more = browser->run->frame();
    browser->player.syncIfChanged();
    tellPageAboutTheFrame(browser->run->sceneName().c_str());
    if (more) return;
    emscripten_cancel_main_loop();
    const int status = browser->run->finish();
    browser->player.syncIfChanged();
    delete browser;
    tellPageTheGameEnded(status);
}

} // namespace

int runProgramEachFrame(const Options& options, std::ostream& out, std::ostream& err) {
    int status = 0;
    std::unique_ptr<GameRun> run = GameRun::start(options, out, err, status);
    if (!run) {
        tellPageTheGameEnded(status);
        return status;
    }
    const char* folder = std::getenv("VOLANTIS_PLAYER_FOLDER");
    auto* browser =
        new BrowserRun{std::move(run), engine::WebProfileFolder(folder && *folder ? folder : "/player")};
    // 0: at the browser's own pace; false: return now, the callbacks carry on.
    emscripten_set_main_loop_arg(oneFrame, browser, 0, false);
    return 0;
}

} // namespace app
