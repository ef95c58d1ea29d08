// shapewalk: the game in a window, or headless from a script.
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/driver/app_setup.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "runtime/core/error.h"
#include "runtime/core/runtime.h"
#include "runtime/driver/headless_driver.h"
#include "runtime/driver/trace_writer.h"
#include "runtime/net/curl_backend.h"
#include "runtime/net/http.h"
#include "runtime/platform/device.h"
#include "runtime/platform/package_info.h"
#include "runtime/platform/settings.h"
#include "runtime/platform/random.h"
#include "runtime/sound/device_output.h"
#include "runtime/sound/sounds.h"
#include "runtime/time/timers.h"
#include "runtime/time/tweens.h"
#include "runtime/window/window.h"

namespace {

// These are the failure statuses that usage() lists; 0 is success.
constexpr int kScriptFailed = 1;
constexpr int kBadCommandLine = 2;
constexpr int kNoDisplay = 3;

// The source tree's assets while developing, else the folder beside the
// executable.
std::filesystem::path defaultAssets(const char* argv0) {
  // ec is passed so that a missing folder or link leads to the next choice instead of an
  // exception.
  std::error_code ec;
  const std::filesystem::path source = std::filesystem::path(SHAPEWALK_SOURCE_DIR) / "assets";
  if (std::filesystem::is_directory(source, ec)) return source;
  // /proc/self/exe names the running binary whatever the working directory is; argv0, made
  // absolute against the current directory, is only the fallback.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return exe.parent_path() / "assets";
}

// Services that the game finds ready: the tween engine first, so its frame
// hook runs before any other; the settings, the package description and the
// device as the command line says.
void prepareRuntime(rt::Runtime& runtime, const app::Options& o, const std::filesystem::path& assets) {
  runtime.get<rt::Tweens>();
  runtime.get<rt::Timers>();
  auto& settings = runtime.get<rt::Settings>();
  const std::filesystem::path settingsFile = o.settings.value_or(rt::Settings::defaultPath());
  // The result of load() is dropped, so a failure it reports does not stop the start.
  if (!settingsFile.empty()) (void)settings.load(settingsFile);
  runtime.get<rt::Package>().set(rt::PackageInfo::load(assets / "package.json"));
  // --lang wins over the language in the settings; with neither, the device is left as it is.
  if (o.language)
    runtime.get<rt::Device>().setLanguage(*o.language);
  else if (!settings.values().language.empty())
    runtime.get<rt::Device>().setLanguage(settings.values().language);
  // Seeded before startApp() makes the root clip, so numbers drawn from then on already follow
  // --seed.
  if (o.seed) runtime.get<rt::Random>().seed(*o.seed);
}

int fail(int code, std::string_view message) {
  std::cerr << "shapewalk: " << message << '\n';
  return code;
}

// Runs a script and returns the exit status: 2 when the script or trace file cannot be opened, 1
// when the start, the script or writing the trace fails.
int runHeadless(const app::Options& o, const rt::AppSetup& setup, const std::filesystem::path& assets) {
  std::ifstream scriptFile;
  if (o.script != "-") {
    std::error_code ec;
    // On Linux an ifstream can open a directory and fail only on reading, so directories are ruled
    // out first.
    if (!std::filesystem::is_directory(o.script, ec)) scriptFile.open(o.script);
    if (!scriptFile.is_open()) return fail(kBadCommandLine, "cannot read the script " + o.script);
  }
  // Opened after the script, so a wrong script name does not empty an existing trace file.
  std::ofstream traceFile;
  if (o.trace) {
    traceFile.open(*o.trace);
    if (!traceFile) return fail(kBadCommandLine, "cannot write the trace " + *o.trace);
  }
  // Both file streams are declared before the driver, so they are still open while it reads and
  // writes through these references.
  std::istream& script = o.script == "-" ? std::cin : scriptFile;
  rt::TraceWriter trace(o.trace ? static_cast<std::ostream&>(traceFile) : std::cout);

  const app::Size size = o.size.value_or(app::Size{1920, 1080});
  rt::Runtime runtime(rt::Runtime::Options{.width = size.width, .height = size.height});
  // Made before the app starts so that the trace holds its first lines too.
  rt::HeadlessDriver driver(runtime, script, trace);
  try {
    prepareRuntime(runtime, o, assets);
    rt::startApp(runtime, setup, assets);
  } catch (const std::exception& e) {
    // Lines traced before the failure are still written out.
    trace.flush();
    return fail(kScriptFailed, e.what());
  }
  trace.flush();
  // Empty when nothing failed; otherwise it holds the script line and message to report.
  const auto failure = driver.run();
  if (failure) {
    std::cerr << "script:" << failure->line << ": " << failure->message << '\n';
    return kScriptFailed;
  }
  // Asked last, so a trace that could not be written turns an otherwise good run into status 1.
  if (!trace.good()) return fail(kScriptFailed, "writing the trace failed");
  return 0;
}

int runWindowed(const app::Options& o, const rt::AppSetup& setup, const std::filesystem::path& assets) {
  // Checked before the runtime is built, so a machine without a display gets status 3 and a hint
  // at once.
  if (!rt::displayAvailable()) return fail(kNoDisplay, "no display: run ./play --headless --script FILE");
  const app::Size size = o.size.value_or(app::Size{1280, 720});
  rt::Runtime runtime(rt::Runtime::Options{.width = size.width, .height = size.height});
  // The development log goes to the terminal.
  runtime.setTraceSink([](const std::string& line) { std::clog << line << '\n'; });
  // The sound output and the network backend are set before startApp(), because the app's first
  // scripts run inside it.
  try {
    prepareRuntime(runtime, o, assets);
    runtime.get<rt::Sounds>().useOutput(rt::openDeviceOutput(runtime));
    // Only the windowed game reaches the network; headless runs stay offline.
    runtime.get<rt::Http>().useBackend(std::make_unique<rt::CurlBackend>());
    rt::startApp(runtime, setup, assets);
  } catch (const std::exception& e) {
    return fail(kScriptFailed, e.what());
  }
  return rt::runWindow(runtime, rt::WindowOptions{.width = size.width, .height = size.height, .fullscreen = o.fullscreen});
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  app::Options options;
  // A malformed command line ends with status 2 and a pointer to --help, before a runtime is made.
  try {
    options = app::parseOptions(args);
  } catch (const rt::Error& e) {
    return fail(kBadCommandLine, std::string(e.what()) + " (see --help)");
  }
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  const rt::AppSetup setup = app::gameSetup();
  const std::filesystem::path assets = options.assets.value_or(defaultAssets(argv[0]));
  return options.headless ? runHeadless(options, setup, assets) : runWindowed(options, setup, assets);
}
