// A design named on the command line is read and parsed on a thread of its own while the
// windows are being made, so that a large design shows as soon as they are up. What was read
// ahead serves only that same file, unchanged since, and only once; every other read, and any
// read that went wrong ahead, reads the file as usual, with its usual messages.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "core/DesignStore.h"
#include "core/format/DesignText.h"

namespace vortalis {

class DesignReadAhead {
 public:
  DesignReadAhead();
  ~DesignReadAhead();  // waits for the reading
  DesignReadAhead(const DesignReadAhead&) = delete;
  DesignReadAhead& operator=(const DesignReadAhead&) = delete;

  // Starts reading the design file at path.
  void Start(const std::string& path);
  // Waits for the reading to end.
  void Finish();
  // The path last given to Start.
  const std::string& Path() const { return path_; }

  // True if the design at path was read ahead whole and the file has not changed since: `into`
  // then holds it as ReadDesignText leaves a fresh store, and result tells how the read went.
  // Waits for the reading first. Answers true at most once.
  bool Take(const std::string& path, DesignStore& into, DesignReadResult& result);

 private:
  struct Reading;
  std::string path_;
  std::unique_ptr<Reading> reading_;
  std::thread reader_;
};

}  // namespace vortalis
