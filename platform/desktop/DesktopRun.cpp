#include "platform/desktop/DesktopRun.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <variant>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PackManifest.h"
#include "engine/platform/UserDefault.h"
#include "platform/desktop/CreateApplication.h"
#include "platform/desktop/Frontends.h"
#include "platform/desktop/RunSession.h"
#include "platform/desktop/ScreenName.h"
#include "platform/desktop/TraceWriter.h"

namespace desktop {
namespace {

// Exit statuses: the run went wrong (a script expectation, the game) or could not start.
constexpr int kRunFailed = 1;
constexpr int kBadInput = 2;
// A headless run with neither a script nor a bound would never end.
constexpr double kDefaultHeadlessSeconds = 10.0;

void report(const std::string& message) {
    std::fprintf(stderr, "pelmora: %s\n", message.c_str());
}

bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string setUpAssets(const Options& options) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!options.assetsDir.empty()) {
        if (!files->setResourceRoot(options.assetsDir))
            return "asset folder '" + options.assetsDir + "' does not exist";
        engine::reportMissingPackFiles(files->getResourceRoot());
        return {};
    }
    if (isFolder(PELMORA_DEFAULT_ASSETS)) {
        files->setResourceRoot(PELMORA_DEFAULT_ASSETS);
        engine::reportMissingPackFiles(files->getResourceRoot());
    } else {
        engine::logTagged(engine::LogPriority::Warn, "desktop",
                          "no asset pack at %s (build it, or pass --assets); running without",
                          PELMORA_DEFAULT_ASSETS);
    }
    return {};
}

// A relative storage folder is taken from where the game was started, as the engine takes a
// relative writable folder: the game names the files it saved by full path.
std::string fromHere(const std::string& folder) {
    std::error_code unknown;
    std::filesystem::path absolute = std::filesystem::absolute(folder, unknown);
    return unknown ? folder : absolute.lexically_normal().string();
}

void setUpFolders(const Options& options) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(options.writableDir.empty() ? defaultWritableDir()
                                                       : options.writableDir);
    // Asked now so that an unusable folder is reported at start, not at the first save.
    files->getWritablePath();
    engine::UserDefault::resetInstance();
    std::string storage =
        fromHere(options.storageDir.empty() ? defaultStorageDir() : options.storageDir);
    // Checked now, like the writable folder, so that the first photo is not what finds out.
    std::string problem = engine::FileUtils::folderWriteProblem(storage);
    if (!problem.empty()) {
        engine::logTagged(engine::LogPriority::Error, "desktop",
                          "storage folder \"%s\" is not usable (%s); saving pictures there fails",
                          storage.c_str(), problem.c_str());
    }
    engine::Device::setExternalStoragePath(storage);
}

std::string setUpDevice(const Options& options) {
    if (!options.language.empty() && !engine::Device::setLanguageCode(options.language))
        return "bad value '" + options.language + "' for --lang";
    if (options.seed)
        engine::Device::seedRandom(*options.seed);
    return {};
}

// The script's hands: input goes where the player's would, shots into the --shots folder.
class GameInput : public ScriptHost {
  public:
    GameInput(Frontend& frontend, std::string shotsDir)
        : m_frontend(frontend), m_shotsDir(std::move(shotsDir)) {}

    void touchBegan(const engine::Vec2& point) override { engine::input::touchBegan(point); }
    void touchMoved(const engine::Vec2& point) override { engine::input::touchMoved(point); }
    void touchEnded(const engine::Vec2& point) override { engine::input::touchEnded(point); }
    void backKey() override {
        engine::input::keyPressed(engine::KeyCode::KEY_BACK);
        engine::input::keyReleased(engine::KeyCode::KEY_BACK);
    }
    bool saveShot(const std::string& name, std::string& error) override {
        if (m_shotsDir.empty()) {
            error = "no --shots folder was given";
            return false;
        }
        return m_frontend.saveScreenshot(m_shotsDir + "/" + name + ".png", error);
    }

  private:
    Frontend& m_frontend;
    std::string m_shotsDir;
};

// Everything the trace file hears: engine events and every change of the running screen.
void connectTrace(TraceWriter& trace) {
    engine::Director* director = engine::Director::getInstance();
    engine::setTraceSink(
        [&trace, director](const std::string& event, const engine::TraceFields& fields) {
            trace.writeEvent(director->getTotalTime(), event, fields);
        });
    director->setSceneChangeObserver([&trace, director](engine::Scene* scene) {
        trace.writeScreen(director->getTotalTime(), screenName(scene),
                          director->getSceneStackSize());
    });
}

void disconnectTrace() {
    engine::setTraceSink(nullptr);
    engine::Director::getInstance()->setSceneChangeObserver(nullptr);
}

// Read before anything starts, so that a bad line stops the run before its first frame.
std::string readScript(const Options& options, std::optional<Script>& script) {
    if (options.scriptFile.empty())
        return {};
    auto loaded = loadScript(options.scriptFile);
    if (auto* bad = std::get_if<ScriptLineError>(&loaded))
        return bad->message;
    script = std::get<Script>(std::move(loaded));
    return {};
}

// The script starts after the first frame, when the game's first screen is up.
void playFrames(Frontend& frontend, RunSession& session) {
    engine::Director* director = engine::Director::getInstance();
    long framesRun = 0;
    while (!session.isOver()) {
        if (!frontend.pollEvents()) {
            session.requestExit(0);
            break;
        }
        director->mainLoop(frontend.nextFrameDelta(), frontend.drawsEveryFrame());
        if (frontend.drawsEveryFrame())
            frontend.presentFrame();
        session.afterFrame(++framesRun, director->getTotalTime());
    }
}

// From launch to the last frame, with the trace (when asked for) already connected.
int launchAndPlay(const Options& options, std::optional<Script> script, TraceWriter* trace) {
    std::unique_ptr<engine::Application> application(options.demo ? createDemoApplication()
                                                                  : createApplication());
    application->initGLContextAttrs();
    std::string error;
    engine::GLContextAttrs attrs = engine::Application::getGLContextAttrs();
    std::unique_ptr<Frontend> frontend = options.headless
                                             ? createHeadlessFrontend(options, attrs, error)
                                             : createWindowFrontend(options, attrs, error);
    if (!frontend) {
        report(error);
        return kRunFailed;
    }
    GameInput input(*frontend, options.shotsDir);
    std::unique_ptr<ScriptPlayer> player;
    if (script)
        player = std::make_unique<ScriptPlayer>(std::move(*script), input);
    std::optional<double> seconds = options.seconds;
    if (options.headless && !player && !options.frames && !seconds)
        seconds = kDefaultHeadlessSeconds;
    RunSession session(std::move(player), options.frames, seconds);
    engine::Device::setExitHandler([&session](int status) { session.requestExit(status); });

    application->setLaunchOptions(options.launchOptions);
    if (!application->applicationDidFinishLaunching()) {
        report("the game did not finish launching");
        session.requestExit(kRunFailed);
    }
    playFrames(*frontend, session);
    int status = session.exitStatus();
    if (!session.failure().empty())
        report(session.failure());
    if (status == 0 && !options.screenshotFile.empty() &&
        !frontend->saveScreenshot(options.screenshotFile, error)) {
        report("--screenshot: " + error);
        status = kRunFailed;
    }
    if (trace)
        trace->writeExit(engine::Director::getInstance()->getTotalTime(), status);
    engine::Device::setExitHandler(nullptr);
    // The scenes go while the drawing context still exists: their textures belong to it.
    engine::Director::getInstance()->reset();
    return status;
}

}  // namespace

int runDesktop(const Options& options) {
    std::optional<Script> script;
    std::string error = readScript(options, script);
    if (error.empty())
        error = setUpAssets(options);
    if (error.empty())
        error = setUpDevice(options);
    if (!error.empty()) {
        report(error);
        return kBadInput;
    }
    setUpFolders(options);
    if (options.headless) {
        engine::AudioEngine::getInstance()->useSilentBackend();
        // A test run must never open a browser; the trace still shows the address.
        engine::Device::setOpenURLHandler([](const std::vector<std::string>&) { return true; });
    } else {
        engine::AudioEngine::getInstance()->useMixerBackend();
    }
    std::unique_ptr<TraceWriter> trace;
    if (!options.traceFile.empty()) {
        trace = TraceWriter::open(options.traceFile, error);
        if (!trace) {
            report(error);
            return kBadInput;
        }
        connectTrace(*trace);
    }
    int status = launchAndPlay(options, std::move(script), trace.get());
    disconnectTrace();
    return status;
}

}  // namespace desktop
