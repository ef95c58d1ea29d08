/*
 * Turns the command line into Options, or throws rt::Error with the text to show the user.
 * parseOptions() reads the arguments from left to right, hands sizes, seeds and languages to their
 * own parsers, and checks which options go together only after the whole line is read. The number
 * parsers must use up all of their text, so trailing characters are errors.
 */
#include "app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "runtime/core/error.h"
#include "runtime/driver/script.h"

namespace app {

namespace {

constexpr int kMaxSide = rt::script::kMaxStageSide;

using rt::Error;

// Reads one side of WxH; whole serves only the message. "1080p" fails because end stops at the p,
// an overflow shows in ec, and zero or a negative number fails the range test.
int side(std::string_view text, std::string_view whole) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || v < 1 || v > kMaxSide)
    throw Error("--size wants WxH with sides from 1 to " + std::to_string(kMaxSide) + ", got \"" +
                std::string(whole) + "\"");
  return v;
}

Size parseSize(std::string_view text) {
  // Splits at the first x: "1920x1080" gives 1920 and 1080, while "1x2x3" fails in side() on
  // "2x3".
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) throw Error("--size wants WxH (for example 1920x1080), got \"" + std::string(text) + "\"");
  return {side(text.substr(0, x), text), side(text.substr(x + 1), text)};
}

std::uint64_t parseSeed(std::string_view text) {
  std::uint64_t v = 0;
  // For an unsigned type from_chars takes no minus sign, so "-1" is refused and does not wrap. A
  // number over 64 bits fails through ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size())
    throw Error("--seed wants a whole number, got \"" + std::string(text) + "\"");
  return v;
}

std::string parseLanguage(std::string_view text) {
  const bool ok = !text.empty() && text.size() <= 35 && std::all_of(text.begin(), text.end(), [](char c) {
    // isalnum() is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
  if (!ok) throw Error("--lang wants a language code such as en-US or zh-CN, got \"" + std::string(text) + "\"");
  return std::string(text);
}

}  // namespace

std::string_view usage() {
  return "usage: shapewalk [options]\n"
         "  Opens the game in a window, or runs it headless from a script.\n"
         "\n"
         "  --headless          run without a window on a virtual clock, driven by --script\n"
         "  --script FILE|-     headless: the script to run (- reads standard input)\n"
         "  --trace FILE        headless: write the trace here (default: standard output)\n"
         "  --size WxH          stage size (default 1920x1080 headless, 1280x720 in a window)\n"
         "  --fullscreen        window: open full screen\n"
         "  --lang CODE         system language code, for example en-US, zh-CN, zh-TW\n"
         "  --seed N            seed of the random source\n"
         "  --assets DIR        folder of the asset libraries\n"
         "  --settings FILE     settings file (default ~/.config/shapewalk/settings.json)\n"
         "  --help              show this text\n"
         "\n"
         "exit status: 0 done, 1 script or asset failure, 2 bad command line, 3 no display\n";
}

Options parseOptions(std::span<const std::string_view> args) {
  Options o;
  std::set<std::string, std::less<>> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::optional<std::string_view> inlineValue;
    // Cuts at the first =, so later ones stay in the value: --trace=a=b gives the name --trace and
    // the value a=b.
    if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    if (!arg.starts_with("--")) throw Error("unexpected argument \"" + std::string(args[i]) + "\"");
    // The name is stored without its value, so --size=1x1 followed by --size 2x2 counts as a
    // repeat.
    if (!seen.insert(std::string(arg)).second) throw Error(std::string(arg) + " is given twice");

    // Refuses a switch with a value, such as --help=yes.
    const auto flag = [&]() -> bool {
      if (inlineValue) throw Error(std::string(arg) + " takes no value");
      return true;
    };
    // Takes the text after = if there is one, else the next argument, even one that starts with
    // --. Raising i here keeps the loop from reading that argument as an option.
    const auto value = [&]() -> std::string_view {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw Error(std::string(arg) + " needs a value");
      return args[++i];
    };

    if (arg == "--help") {
      o.help = flag();
    } else if (arg == "--headless") {
      o.headless = flag();
    } else if (arg == "--fullscreen") {
      o.fullscreen = flag();
    } else if (arg == "--script") {
      o.script = std::string(value());
    } else if (arg == "--trace") {
      o.trace = std::string(value());
    } else if (arg == "--size") {
      o.size = parseSize(value());
    } else if (arg == "--lang") {
      o.language = parseLanguage(value());
    } else if (arg == "--seed") {
      o.seed = parseSeed(value());
    } else if (arg == "--assets") {
      o.assets = std::filesystem::path(std::string(value()));
    } else if (arg == "--settings") {
      o.settings = std::filesystem::path(std::string(value()));
    } else {
      throw Error("unknown option " + std::string(arg));
    }
  }
  // Help skips the checks between options, but an unknown or malformed option has already thrown.
  if (o.help) return o;
  if (o.headless) {
    if (o.script.empty()) throw Error("--headless needs --script FILE (or --script - for standard input)");
    if (o.fullscreen) throw Error("--fullscreen is for the window, not --headless");
  } else {
    if (!o.script.empty()) throw Error("--script needs --headless");
    if (o.trace) throw Error("--trace needs --headless");
  }
  // Catches --trace= with nothing after it; without --headless the check above has already thrown.
  if (o.trace && o.trace->empty()) throw Error("--trace needs a file name");
  return o;
}

}  // namespace app
