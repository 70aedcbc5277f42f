#include "tools/RenderOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "tools/FramePattern.h"

namespace vortalis {

namespace {

ParseResult Misuse(std::string problem) {
  ParseResult result;
  result.problem = std::move(problem);
  return result;
}

bool ParseSide(const std::string& text, int& side) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, side);
  return error == std::errc() && stop == end && side >= 1 && side <= kMaxSide;
}

// An option that takes a value, given as "--name VALUE" or "--name=VALUE".
bool TakesValue(const std::string& arg, const std::string& name) {
  return arg == name || arg.rfind(name + "=", 0) == 0;
}

// The value of the option at args[i], moving i past it; false when it is missing.
bool OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                 std::string& value) {
  if (args[i] != name) {
    value = args[i].substr(name.size() + 1);
    return true;
  }
  if (i + 1 >= args.size()) return false;
  value = args[++i];
  return true;
}

// What follows the last "." of the file's own name; empty when there is none.
std::string Extension(const std::string& name) {
  const auto slash = name.find_last_of('/');
  const auto dot = name.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return name.substr(dot + 1);
}

}  // namespace

bool FormatOfExtension(const std::string& extension, OutputFormat& format) {
  static const std::pair<const char*, OutputFormat> kFormats[] = {{"png", OutputFormat::Png},
                                                                  {"bmp", OutputFormat::Bmp},
                                                                  {"svg", OutputFormat::Svg},
                                                                  {"pdf", OutputFormat::Pdf},
                                                                  {"vtl", OutputFormat::Vtl}};
  std::string ext = extension;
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

bool IsRaster(OutputFormat format) {
  return format == OutputFormat::Png || format == OutputFormat::Bmp;
}

ParseResult ParseRenderOptions(const std::vector<std::string>& args) {
  ParseResult result;
  std::vector<std::string> names;
  bool optionsEnded = false;
  bool formatGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      names.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      result.outcome = ParseOutcome::Help;
      return result;
    } else if (arg == "--version") {
      result.outcome = ParseOutcome::Version;
      return result;
    } else if (arg == "--frames") {
      result.options.frames = true;
    } else if (TakesValue(arg, "--format")) {
      std::string value;
      if (!OptionValue(args, i, "--format", value)) {
        return Misuse("--format needs png, bmp, svg, pdf or vtl");
      }
      if (!FormatOfExtension(value, result.options.format)) {
        return Misuse("--format takes png, bmp, svg, pdf or vtl, not '" + value + "'");
      }
      formatGiven = true;
    } else if (TakesValue(arg, "--size")) {
      std::string value;
      if (!OptionValue(args, i, "--size", value)) return Misuse("--size needs a number of pixels");
      if (!ParseSide(value, result.options.side)) {
        return Misuse("--size takes a whole number of pixels from 1 to 16384, not '" + value + "'");
      }
    } else {
      return Misuse("unknown option '" + arg + "'");
    }
  }
  if (names.size() < 2) return Misuse("a design and an output are both needed");
  if (names.size() > 2) return Misuse("too many arguments: '" + names[2] + "'");
  result.options.design = names[0];
  result.options.output = names[1];
  // A format given outright holds whatever the output is called: file managers ask for
  // thumbnails under names of their own.
  if (!formatGiven && !FormatOfName(result.options.output, result.options.format)) {
    return Misuse("the output must end in .png, .bmp, .svg, .pdf or .vtl: '" +
                  result.options.output + "'");
  }
  if (result.options.frames) {
    if (!IsRaster(result.options.format)) return Misuse("--frames writes .png or .bmp pictures");
    if (!FramePattern::Valid(result.options.output)) {
      return Misuse("--frames needs one number in the output name, such as frame-%04d.png");
    }
  }
  result.outcome = ParseOutcome::Run;
  return result;
}

const char* UsageText() {
  return "Usage: vortalis-render DESIGN.vtl OUTPUT [--size PIXELS] [--format FORMAT] [--frames]\n"
         "Draws a Vortalis design without a window, exactly as the drawing window shows it.\n"
         "\n"
         "The extension of OUTPUT, or --format, chooses the format:\n"
         "  .png .bmp  a square picture, PIXELS a side (default 379, at most 16384)\n"
         "  .svg       vector, one element per stroke, 5805 by 5805 units\n"
         "  .pdf       vector, one page of PIXELS points a side\n"
         "  .vtl       the design written back in its exact normalised text\n"
         "\n"
         "Options:\n"
         "  --size PIXELS    side of the picture (pixels; the shown size for .svg and .pdf)\n"
         "  --format FORMAT  png, bmp, svg, pdf or vtl, whatever the name of OUTPUT ends in\n"
         "  --frames         one picture per point of the history; OUTPUT holds a number\n"
         "                   pattern such as out/frame-%04d.png\n"
         "  --help           show this help and exit\n"
         "  --version        show the version and exit\n"
         "\n"
         "Exit status: 0 done, 1 the design cannot be read or the output cannot be written,\n"
         "2 wrong use of the command line.\n";
}

}  // namespace vortalis
