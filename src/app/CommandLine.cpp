/*
 * Turns the argument strings into one CommandLine of settings, or throws CommandLineError at the
 * first one it rejects. Arguments are read left to right; a flag that takes a value consumes the
 * string after it, and small helpers check numbers, the frame size and output folders as they are
 * met. Rules that join several flags run after the loop, so they hold whatever order the flags
 * came in. Nothing is opened or created here: the file system is only asked what a path is. The
 * help text is a separate literal that nothing ties to the accepted flags.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>

namespace dk {
namespace {

// Accepts only a decimal number that fills the whole text. from_chars skips no leading spaces and
// takes no plus sign, and a value too large for Int comes back as an error instead of wrapping.
// With the unsigned type used for --seed, "-1" fails too.
template <class Int>
Int ParseNumber(const std::string& flag, const std::string& text) {
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Success alone is not enough: for "12x" from_chars yields 12 without an error and stops at
    // the x, so only the comparison of end with the end of the text rejects it.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
        throw CommandLineError(flag + ": \"" + text + "\" is not a valid number");
    return value;
}

// Splits at the first x: "1280x720" has it at index 4, giving "1280" and "720". In "800x600x2" the
// height text is "600x2", which ParseNumber refuses, and so is the empty half of "800x".
void ParseSize(const std::string& text, CommandLine& out) {
    const auto x = text.find('x');
    if (x == std::string::npos) throw CommandLineError("--size: expected WIDTHxHEIGHT, got \"" + text + "\"");
    const int w = ParseNumber<int>("--size", text.substr(0, x));
    const int h = ParseNumber<int>("--size", text.substr(x + 1));
    if (w < 64 || h < 36 || w > 8192 || h > 8192)
        throw CommandLineError("--size: " + text + " is outside 64x36 .. 8192x8192");
    // Written only once both numbers and the range have passed, so a rejected size leaves out as
    // it was.
    out.width = w;
    out.height = h;
    // Set even when the size equals the default: `--size 1280x720` still keeps the game from
    // restoring the remembered window placement.
    out.sizeGiven = true;
}

// A folder the game writes into: it may not exist yet, but must not be a file.
const std::string& WritableFolder(const std::string& flag, const std::string& dir) {
    if (dir.empty()) throw CommandLineError(flag + ": needs a folder");
    if (std::filesystem::exists(dir) && !std::filesystem::is_directory(dir))
        throw CommandLineError(flag + ": \"" + dir + "\" is not a folder");
    // This is the caller's own string, not a copy. Here it refers into args, so it stays valid
    // while the option is assigned.
    return dir;
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps i onto the value, so the loop's own ++i then goes on to the next flag. Call it
        // once per flag: a second call would swallow another argument. Whatever follows is taken
        // as the value, even if it starts with dashes. arg stays bound to the flag, so messages
        // still name it after i has moved.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw CommandLineError(arg + " needs a value (see --help)");
            return args[++i];
        };
        if (arg == "--headless") out.headless = true;
        else if (arg == "--scene") out.scene = value();
        else if (arg == "--assets") {
            const std::string& dir = value();
            if (!std::filesystem::is_directory(dir)) throw CommandLineError("--assets: \"" + dir + "\" is not a folder");
            // Repeats add up in the order given, while a repeated flag with a single value
            // overwrites the earlier one.
            out.assetDirs.push_back(dir);
        }
        else if (arg == "--seed") out.seed = ParseNumber<std::uint64_t>(arg, value());
        else if (arg == "--script") {
            const std::string& file = value();
            // Any readable file: a pipe, a FIFO and /dev/stdin as well.
            std::error_code error;
            // The error_code overloads return false when the query itself fails, so an unreachable
            // path ends in this message and not in a filesystem exception.
            if (file != "-" && (!std::filesystem::exists(file, error) || std::filesystem::is_directory(file, error)))
                throw CommandLineError("--script: no file \"" + file + "\"");
            out.script = file;
        }
        else if (arg == "--screenshot") out.screenshot = value();
        else if (arg == "--size") ParseSize(value(), out);
        else if (arg == "--fullscreen") out.fullscreen = true;
        else if (arg == "--mute") out.mute = true;
        else if (arg == "--font") out.font = value();
        else if (arg == "--check-assets") out.checkAssets = true;
        else if (arg == "--verbose" || arg == "-v") out.verbose = true;
        else if (arg == "--save-dir") out.saveDir = WritableFolder(arg, value());
        else if (arg == "--picture-cache") out.pictureCache = WritableFolder(arg, value());
        else if (arg == "--check-invariants") out.checkInvariants = true;
        else if (arg == "--record") out.record = value();
        else if (arg == "--autoplay") {
            out.autoplay = ParseNumber<int>(arg, value());
            if (*out.autoplay < 1) throw CommandLineError("--autoplay: needs 1 cycle or more");
        }
        else if (arg == "--replay") {
            const std::string& file = value();
            // Stricter than --script: a pipe or a device is refused here, as only a regular file
            // passes.
            if (!std::filesystem::is_regular_file(file)) throw CommandLineError("--replay: no file \"" + file + "\"");
            out.replay = file;
        }
        else if (arg == "--help" || arg == "-h") out.help = true;
        else if (arg == "--version") out.version = true;
        else throw CommandLineError("unknown argument \"" + arg + "\" (see --help)");
    }
    // Checked after the loop, on the final name. The name is later put into paths such as
    // "Scenes/" + NAME + ".json", so separators and ".." are refused to keep it a single file
    // name; "a..b" fails as well.
    if (out.scene.empty() || out.scene.find_first_of("/\\") != std::string::npos || out.scene.find("..") != std::string::npos)
        throw CommandLineError("--scene: \"" + out.scene + "\" is not a scene name");
    if (out.replay && (out.script || out.record || out.autoplay))
        throw CommandLineError("--replay plays the inputs of its recording; it cannot be combined with --script, --record or --autoplay");
    if (out.autoplay && out.script) throw CommandLineError("--autoplay and --script both play the game; give one");
    // Comes after the conflict checks and only switches the checks on; without --autoplay the flag
    // keeps what --check-invariants gave it.
    if (out.autoplay) out.checkInvariants = true;
    return out;
}

// Printed exactly as laid out, since a raw string keeps its line breaks and spaces. The defaults
// it quotes (Title, 1280x720) are typed in by hand and repeat the initial values in CommandLine,
// so change both together.
std::string UsageText() {
    return R"(usage: duskkitchen [options]

  --headless          run without a window or sound, 1/60 s per frame, as fast as possible
  --scene NAME        first scene (default Title): assets/Scenes/NAME.json or assets/Levels/NAME.tmj
  --assets DIR        look in DIR before the game's own assets (repeatable; the last one wins)
  --seed N            seed of the random generator
  --script FILE|-     run script commands from FILE or standard input, then quit
  --screenshot FILE   write a PNG of the first frame after the start-up settles
  --size WxH          window or headless frame size in pixels (default 1280x720, or the
                      window size the player left)
  --fullscreen        start in fullscreen (F11 or Alt+Enter toggle it)
  --mute              no sound
  --font FILE         use this font file instead of the one fontconfig finds
  --check-assets      check the tables and the assets they name, then quit
  --verbose, -v       also log info and debug lines (the start-up's own); by default only
                      warnings and errors, all on standard error
  --save-dir DIR      keep the run's save (save.json) in DIR, made if missing; without it a
                      window run saves into the data folder the start-up log names and a
                      headless run neither reads nor writes a save
  --picture-cache DIR keep rasterised pictures in DIR between runs, made if missing; without
                      it a window run keeps them in the cache folder and a headless run
                      rasterises every picture anew
  --autoplay N        play N day/night cycles by itself through taps and keys (with --headless:
                      as fast as possible); seeded by --seed; implies --check-invariants
  --check-invariants  check the game's invariants every frame; a broken one stops with exit 1
  --record FILE       write every input and a state hash every 60 frames to FILE (JSON lines)
  --replay FILE       play a recording back headless (its seed, size and first scene) and
                      name the first frame whose state differs (exit 1)
  --help              this text
  --version           the version

Script commands (one a line, # starts a comment):
  wait S | frames N | idle [S] | dump [FILE] | screenshot FILE
  click PATH          tap the centre of the interface node PATH (e.g. ZUIWinCook.CGroupListItem/#3)
  tap X Y             tap a point in canvas units, x right and y down from the top-left of 640x360
  cell X Y            tap the centre of battle cell (X, Y) of the loaded battle map
  key NAME            press a key: enter, space, escape, tab, shift+tab (or backtab), up, down,
                      left, right, n or 1 .. 9
  wheel N PATH        roll the mouse wheel N notches over the node PATH (N > 0 toward the
                      player: the next page; N < 0 the previous)
  rightclick          press the right mouse button (drops a selection)
  hover [PATH]        rest the mouse over the node PATH; without PATH the mouse leaves

Keys:
  arrows              move the selection to the nearest control that way; a slider steps
                      its value with left and right; on the battle field they move the cell
                      cursor
  Tab, Shift+Tab      the next or previous control in reading order (into and out of the
                      battle field)
  Enter, Space        press the selected control (on the battle field: tap the cursor's
                      cell); in a battle with nothing chosen by the keys, end the round
  N                   in a battle, select the next hero that can still act
  1 .. 9              in a battle, press the n-th entry of the open skills or bag panel
  Escape              answer a question with 取消; drop the battle's selection; close the bag
                      opened from the map; otherwise open and close the settings
  F11, Alt+Enter      toggle fullscreen
Mouse:
  wheel               over the kitchen's dish or bag list, turn its pages
  right click         drop the battle's selection or close the bag, like Escape (opens nothing)
  pointing            a battle skill or bag entry shows its details, a world-map cell what it is,
                      a kitchen dish or bag slot its information (without choosing it)

Exit codes: 0 success, 1 a script step failed, a replay diverged or an invariant broke,
            2 bad command line, 3 start-up failed.
)";
}

} // namespace dk
