/*
 * Reads and parses one design file on a worker thread into a store of its own, which Take copies
 * out once the thread has ended. Nothing is locked: the join in Finish is what lets the caller
 * read the worker's results.
 */
#include "files/DesignReadAhead.h"

#include <sys/stat.h>

#include <system_error>

#include "core/io/WholeFile.h"

namespace vortalis {

struct DesignReadAhead::Reading {
  DesignStore store;
  DesignReadResult result;
  FileState state;
  bool usable = false;
};

DesignReadAhead::DesignReadAhead() = default;

DesignReadAhead::~DesignReadAhead() {
  Finish();
}

void DesignReadAhead::Finish() {
  if (reader_.joinable()) reader_.join();
}

void DesignReadAhead::Start(const std::string& path) {
  // An earlier worker writes through a raw pointer into reading_, so it must end before that
  // object is replaced.
  Finish();
  path_ = path;
  reading_ = std::make_unique<Reading>();
  auto read = [reading = reading_.get(), path] {
    FileState before, after;
    std::string text;
    if (!StateOf(path, before) || !ReadWholeFile(path, text)) return;
    reading->result = ReadDesignText(text, reading->store);
    // A file changed while it was read may be a mixture of two states.
    reading->usable = reading->result.ok && StateOf(path, after) && before == after;
    reading->state = before;
  };
  try {
    reader_ = std::thread(read);
  } catch (const std::system_error&) {
    reading_.reset();  // no thread to spare: the file is read when it is opened
  }
}

bool DesignReadAhead::Take(const std::string& path, DesignStore& into, DesignReadResult& result) {
  if (!reading_) return false;
  Finish();
  // Moved out before the checks, so a refused Take uses up the reading too and the next call
  // returns false.
  const std::unique_ptr<Reading> reading = std::move(reading_);
  FileState now;
  if (!reading->usable || path_ != path || !StateOf(path, now) || !(now == reading->state)) {
    return false;
  }
  CopyDesignText(reading->store, into);
  result = std::move(reading->result);
  return true;
}

}  // namespace vortalis
