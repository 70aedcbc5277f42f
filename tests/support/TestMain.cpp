// The main of every test program. Before anything else runs, the language is fixed and the home
// folder and every XDG folder point at a scratch folder of this run, and each test then gets
// fresh ones of its own: no test reads or writes the user's files, and none sees what an earlier
// test left there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Set for the test programs a test starts itself, which share their parent's folders.
constexpr const char* kScratchVariable = "VORTALIS_TEST_SCRATCH";

constexpr const char* kFolders[][2] = {
    {"HOME", "home"},
    {"XDG_CACHE_HOME", "cache"},
    {"XDG_STATE_HOME", "state"},
    {"XDG_CONFIG_HOME", "config"},
    {"XDG_DATA_HOME", "data"},
    {"XDG_RUNTIME_DIR", "runtime"},
};

void PointFoldersAt(const fs::path& base) {
  for (const auto& [variable, name] : kFolders) {
    const fs::path folder = base / name;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    // Only its owner may enter, as a runtime folder must be.
    fs::permissions(folder, fs::perms::owner_all, ignored);
    setenv(variable, folder.c_str(), 1);
  }
}

class FreshFoldersForEachTest : public testing::EmptyTestEventListener {
 public:
  explicit FreshFoldersForEachTest(fs::path scratch) : scratch_(std::move(scratch)) {}
  void OnTestStart(const testing::TestInfo&) override {
    PointFoldersAt(scratch_ / ("test-" + std::to_string(++tests_)));
  }

 private:
  fs::path scratch_;
  int tests_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  // One language for every run, as one home: the tests compare the system's own messages (a
  // file too large, a folder missing) with English text. The tests of other languages' numbers
  // take theirs explicitly.
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  const bool started = getenv(kScratchVariable) != nullptr;
  fs::path scratch;
  if (!started) {
    std::error_code error;
    std::string name = (fs::temp_directory_path(error) / "vortalis-tests-XXXXXX").string();
    if (error || !mkdtemp(name.data())) {
      fprintf(stderr, "cannot make a scratch folder for the tests' home\n");
      return 1;
    }
    scratch = name;
    setenv(kScratchVariable, name.c_str(), 1);
    PointFoldersAt(scratch / "start");
  }
  testing::InitGoogleTest(&argc, argv);
  if (!started) {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFoldersForEachTest(scratch));
  }
  const int result = RUN_ALL_TESTS();
  if (!started) {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
  }
  return result;
}
