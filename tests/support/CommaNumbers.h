// The C library's numbers as a German desktop has them, with a decimal comma, for the life of
// the object: the toolkit sets the C library's locale from the desktop's language at start, so
// printf and strtod then write and read commas. The locale is built once from the system's
// definitions (Debian's "locales" package) into a scratch folder, so no machine setting is
// needed.
#pragma once

#include <stdlib.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>

namespace vortalis {

class CommaNumbers {
 public:
  CommaNumbers() {
    const char* now = std::setlocale(LC_NUMERIC, nullptr);
    before_ = now ? now : "C";
    // The folder is looked in while LOCPATH names it, and only for the call that takes it.
    const std::string& folder = Built();
    if (folder.empty()) return;
    setenv("LOCPATH", folder.c_str(), 1);
    taken_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
  }
  ~CommaNumbers() { std::setlocale(LC_NUMERIC, before_.c_str()); }
  CommaNumbers(const CommaNumbers&) = delete;
  CommaNumbers& operator=(const CommaNumbers&) = delete;

  // False when the locale could not be built or taken; the test must then fail, not pass.
  bool Taken() const {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    return taken_ && std::string(text) == "0,5";
  }

 private:
  // The folder holding the built locale, empty when it could not be built.
  static const std::string& Built() {
    static const std::string folder = [] {
      namespace fs = std::filesystem;
      std::string made = (fs::temp_directory_path() / "vortalis-locale-XXXXXX").string();
      if (!mkdtemp(made.data())) return std::string();
      const std::string command =
          "localedef -i de_DE -f UTF-8 '" + made + "/de_DE.UTF-8' >/dev/null 2>&1";
      // localedef reports warnings about the definitions with status 1 and still builds.
      const int status = std::system(command.c_str());
      if (status == -1 || !fs::exists(fs::path(made) / "de_DE.UTF-8" / "LC_NUMERIC")) {
        return std::string();
      }
      return made;
    }();
    static const struct Removal {
      ~Removal() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
      }
    } removal;
    return folder;
  }

  std::string before_;
  bool taken_ = false;
};

}  // namespace vortalis
