/*
 * Reads the argument list of the command line in one pass and ends with options that fit together,
 * a request for help or the version, or a complaint. Each value is checked against its range and
 * written straight into the options, while Given records which options appeared. Once the list is
 * read, the format is settled from --format or the output's extension, and then Inconsistency
 * judges the whole. The first fault found ends the work, and its result carries none of the values
 * read until then.
 */
#include "tools/RenderOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "tools/FramePattern.h"

namespace vortalis {

namespace {

// A ParseResult starts out with the outcome Misuse, so the text is all there is to set. Its
// options are fresh defaults, not those read so far.
ParseResult Misuse(std::string problem) {
  ParseResult result;
  result.problem = std::move(problem);
  return result;
}

// The whole text must be the number: "12px" stops early and fails, as do an empty text, a leading
// space and a plus sign. An out-of-range number is still left in `value`, so a caller must drop it
// on false.
bool ParseWhole(const std::string& text, int& value, int low, int high) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && value >= low && value <= high;
}

// The fixed format takes no exponent, so "1e3" stops at the "e" and is refused. from_chars does
// read "inf" and "nan", which isfinite turns away.
bool ParseDecimal(const std::string& text, double& value, double low, double high) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  return error == std::errc() && stop == end && std::isfinite(value) && value >= low &&
         value <= high;
}

// What follows the last "." of the file's own name; empty when there is none.
std::string Extension(const std::string& name) {
  const auto slash = name.find_last_of('/');
  const auto dot = name.find_last_of('.');
  // A dot before the last slash belongs to a directory: in "out.d/picture" the dot is at 3 and the
  // slash at 5, so there is no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return name.substr(dot + 1);
}

// An option that takes a value, as "--name VALUE" or "--name=VALUE".
struct ValuedOption {
  // Spelled with its dashes, since TakeValue compares it with the argument as typed.
  const char* name;
  const char* needs;  // what the value is, for the complaint
};

// The ranges in these texts are written by hand, while the checks use the constants of the header.
// A changed limit, such as kMaxFps, has to be changed here too.
constexpr ValuedOption kSize{"--size", "a whole number of pixels from 1 to 16384"};
constexpr ValuedOption kFormat{"--format", "png, bmp, svg, pdf, vtl or webp"};
constexpr ValuedOption kLineWidth{"--line-width", "a number of pixels from 0.1 to 500"};
constexpr ValuedOption kFps{"--fps", "a whole number of frames a second from 1 to 90"};
constexpr ValuedOption kHold{"--hold", "a number of seconds from 0.02 to 600"};
constexpr ValuedOption kPage{"--page", "a number of millimetres from 1 to 5000"};
constexpr ValuedOption kStrokeWidth{"--stroke-width", "a number of millimetres from 0.01 to 100"};

// Matches `arg` against the option; on a match takes its value, from the next argument if need
// be. Returns false when it does not match; `missing` tells that it matched without a value.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const ValuedOption& option,
               std::string& value, bool& missing) {
  const std::string& arg = args[i];
  const std::string name = option.name;
  if (arg == name) {
    // The next argument is taken whatever it looks like: "--size --smooth" takes "--smooth" as the
    // size, which then fails as a number.
    missing = i + 1 >= args.size();
    // Moving the caller's index keeps its loop from reading the value again as an argument of its
    // own. `arg` still refers to the option.
    if (!missing) value = args[++i];
    return true;
  }
  // The "=" must follow the name at once, so "--pages=3" is no match for --page. "--size=" matches
  // with an empty value and is not `missing`; the value's own check refuses it.
  if (arg.rfind(name + "=", 0) == 0) {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

std::string BadValue(const ValuedOption& option, const std::string& value) {
  return std::string(option.name) + " takes " + option.needs + ", not '" + value + "'";
}

// What the command line said besides the values themselves.
struct Given {
  // These flags are needed because a typed value can equal the default: "--fps 10" leaves fps at
  // 10, yet it must be refused without --animate.
  bool size = false, lineWidth = false, fps = false, hold = false, page = false, stroke = false;
};

// The rules between options and the output, once everything is read.
std::string Inconsistency(const RenderOptions& o, const Given& given) {
  // IsRaster leaves WebP out, because --frames cannot write it, but smooth lines can be drawn in
  // it.
  const bool picture = IsRaster(o.format) || o.format == OutputFormat::Webp;
  if (o.replay == Replay::Frames) {
    if (!IsRaster(o.format)) return "--frames writes .png or .bmp pictures";
    if (!FramePattern::Valid(o.output)) {
      return "--frames needs one number in the output name, such as frame-%04d.png";
    }
  }
  if (o.replay == Replay::Animation && o.format != OutputFormat::Png &&
      o.format != OutputFormat::Webp) {
    return "--animate writes one animated .png or .webp";
  }
  // With --frames a WebP output has already been refused above, so this catches the one without
  // any replay.
  if (o.format == OutputFormat::Webp && o.replay != Replay::Animation) {
    return "a .webp output is the animated replay: add --animate";
  }
  if (o.format == OutputFormat::Webp && o.side > kMaxWebpSide) {
    return "a WebP picture is at most 16383 pixels a side";
  }
  if (o.picture == Picture::Smooth && !picture)
    return "--smooth draws .png, .bmp or .webp pictures";
  if (given.lineWidth && o.picture != Picture::Smooth) return "--line-width goes with --smooth";
  if ((given.fps || given.hold) && o.replay != Replay::Animation) {
    return "--fps and --hold go with --animate";
  }
  if (given.page && !IsVector(o.format)) return "--page sets the page of .svg and .pdf outputs";
  if (given.page && given.size) return "--page and --size both set the size: give one";
  // As --page has passed the vector check by now, this also keeps --stroke-width to .svg and .pdf.
  if (given.stroke && !given.page) return "--stroke-width goes with --page";
  return "";
}

}  // namespace

// Leaves `format` untouched when nothing matches.
bool FormatOfExtension(const std::string& extension, OutputFormat& format) {
  static const std::pair<const char*, OutputFormat> kFormats[] = {
      {"png", OutputFormat::Png}, {"bmp", OutputFormat::Bmp}, {"svg", OutputFormat::Svg},
      {"pdf", OutputFormat::Pdf}, {"vtl", OutputFormat::Vtl}, {"webp", OutputFormat::Webp}};
  std::string ext = extension;
  // tolower is undefined for negative values other than EOF, so each character goes in as unsigned
  // char.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [known, value] : kFormats) {
    if (ext == known) {
      format = value;
      return true;
    }
  }
  return false;
}

bool FormatOfName(const std::string& name, OutputFormat& format) {
  return FormatOfExtension(Extension(name), format);
}

// WebP and VTL are neither raster nor vector here, so one test false does not make the other true.
bool IsRaster(OutputFormat format) {
  return format == OutputFormat::Png || format == OutputFormat::Bmp;
}

bool IsVector(OutputFormat format) {
  return format == OutputFormat::Svg || format == OutputFormat::Pdf;
}

ParseResult ParseRenderOptions(const std::vector<std::string>& args) {
  ParseResult result;
  // A reference into the result, so each parsed value is already in place when the result is
  // returned.
  RenderOptions& o = result.options;
  Given given;
  std::vector<std::string> names;
  bool optionsEnded = false;
  bool formatGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    // Must start false for each argument: TakeValue does not set it for the "--name=VALUE" form.
    bool missing = false;
    // After "--" even a name such as "-a.vtl" is taken as a name. A lone "-" and an empty argument
    // count as names too.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      names.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      // Returns at once, so neither later arguments nor missing names matter, but a fault before
      // --help is still reported first.
      result.outcome = ParseOutcome::Help;
      return result;
    } else if (arg == "--version") {
      result.outcome = ParseOutcome::Version;
      return result;
    } else if (arg == "--frames" || arg == "--animate") {
      const Replay replay = arg == "--frames" ? Replay::Frames : Replay::Animation;
      // Repeating the same flag is harmless; just the mix of the two is refused.
      if (o.replay != Replay::None && o.replay != replay) {
        return Misuse("--frames and --animate are two ways of replaying: choose one");
      }
      o.replay = replay;
    } else if (arg == "--smooth") {
      o.picture = Picture::Smooth;
    } else if (TakeValue(args, i, kFormat, value, missing)) {
      if (missing) return Misuse("--format needs png, bmp, svg, pdf, vtl or webp");
      if (!FormatOfExtension(value, o.format)) return Misuse(BadValue(kFormat, value));
      formatGiven = true;
    } else if (TakeValue(args, i, kSize, value, missing)) {
      if (missing) return Misuse("--size needs a number of pixels");
      // A repeated option overwrites the earlier value: "--size 100 --size 200" gives 200.
      if (!ParseWhole(value, o.side, 1, kMaxSide)) return Misuse(BadValue(kSize, value));
      given.size = true;
    } else if (TakeValue(args, i, kLineWidth, value, missing)) {
      // With no value at all, `value` is still empty and the complaint ends in "not ''".
      if (missing || !ParseDecimal(value, o.lineWidth, kMinLineWidth, kMaxLineWidth)) {
        return Misuse(BadValue(kLineWidth, value));
      }
      given.lineWidth = true;
    } else if (TakeValue(args, i, kFps, value, missing)) {
      if (missing || !ParseWhole(value, o.fps, 1, kMaxFps)) return Misuse(BadValue(kFps, value));
      given.fps = true;
    } else if (TakeValue(args, i, kHold, value, missing)) {
      if (missing || !ParseDecimal(value, o.hold, kMinHold, kMaxHold)) {
        return Misuse(BadValue(kHold, value));
      }
      given.hold = true;
    } else if (TakeValue(args, i, kPage, value, missing)) {
      if (missing || !ParseDecimal(value, o.pageMm, kMinPageMm, kMaxPageMm)) {
        return Misuse(BadValue(kPage, value));
      }
      given.page = true;
    } else if (TakeValue(args, i, kStrokeWidth, value, missing)) {
      if (missing || !ParseDecimal(value, o.strokeMm, kMinStrokeMm, kMaxStrokeMm)) {
        return Misuse(BadValue(kStrokeWidth, value));
      }
      given.stroke = true;
    } else {
      // Flags without a value end up here when given one, as in "--smooth=1".
      return Misuse("unknown option '" + arg + "'");
    }
  }
  if (names.size() < 2) return Misuse("a design and an output are both needed");
  if (names.size() > 2) return Misuse("too many arguments: '" + names[2] + "'");
  o.design = names[0];
  o.output = names[1];
  // A format given outright holds whatever the output is called: file managers ask for
  // thumbnails under names of their own.
  if (!formatGiven && !FormatOfName(o.output, o.format)) {
    return Misuse("the output must end in .png, .bmp, .svg, .pdf, .vtl or .webp: '" + o.output +
                  "'");
  }
  // Has to wait until the format is settled, since most rules depend on it: "--page 100" is fine
  // for out.svg and refused for out.png.
  const std::string problem = Inconsistency(o, given);
  if (!problem.empty()) return Misuse(problem);
  // The one place that sets Run, so no early return can pass for a complete set of options.
  result.outcome = ParseOutcome::Run;
  return result;
}

const char* UsageText() {
  // The defaults 379, 10, 3 and 0.3 are plain text here and must follow the header's constants by
  // hand.
  return "Usage: vortalis-render DESIGN.vtl OUTPUT [--size PIXELS] [--format FORMAT]\n"
         "                      [--smooth [--line-width PIXELS]]\n"
         "                      [--frames | --animate [--fps N] [--hold SECONDS]]\n"
         "                      [--page MM [--stroke-width MM]]\n"
         "Draws a Vortalis design without a window, exactly as the drawing window shows it.\n"
         "\n"
         "The extension of OUTPUT, or --format, chooses the format:\n"
         "  .png .bmp  a square picture, PIXELS a side (default 379, at most 16384)\n"
         "  .svg       vector for plotters and cutters: the strokes joined into paths, one\n"
         "             group per colour, 5805 by 5805 units\n"
         "  .pdf       vector, one page of PIXELS points a side, one layer per colour\n"
         "  .vtl       the design written back in its exact normalised text\n"
         "  .webp      the replay as an animated WebP (with --animate)\n"
         "\n"
         "Options:\n"
         "  --size PIXELS        side of the picture (pixels; the shown size for .svg and .pdf)\n"
         "  --format FORMAT      png, bmp, svg, pdf, vtl or webp, whatever OUTPUT ends in\n"
         "  --smooth             antialiased lines instead of the window's one-pixel ones\n"
         "  --line-width PIXELS  width of the smooth lines (default one pixel per 379 of side)\n"
         "  --frames             one picture per point of the history; OUTPUT holds a number\n"
         "                       pattern such as out/frame-%04d.png\n"
         "  --animate            the replay in one file: an animated .png or .webp, one frame\n"
         "                       per point\n"
         "  --fps N              frames a second of the replay (default 10)\n"
         "  --hold SECONDS       how long the finished design stays (default 3)\n"
         "  --page MM            .svg and .pdf: the page's side in millimetres, its real size\n"
         "  --stroke-width MM    with --page: the pen's width in millimetres (default 0.3)\n"
         "  --help               show this help and exit\n"
         "  --version            show the version and exit\n"
         "\n"
         "Exit status: 0 done, 1 the design cannot be read or the output cannot be written,\n"
         "2 wrong use of the command line.\n";
}

}  // namespace vortalis
