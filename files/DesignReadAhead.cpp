#include "files/DesignReadAhead.h"

#include <sys/stat.h>

#include <cstring>
#include <system_error>

#include "core/io/WholeFile.h"

namespace vortalis {

namespace {

// Everything ReadDesignText writes; the rest of the store is the caller's.
void CopyDesignRead(const DesignStore& from, DesignStore& to) {
  std::memcpy(to.PointX, from.PointX, sizeof to.PointX);
  std::memcpy(to.PointY, from.PointY, sizeof to.PointY);
  std::memcpy(to.PointRepeats, from.PointRepeats, sizeof to.PointRepeats);
  std::memcpy(to.PointColor, from.PointColor, sizeof to.PointColor);
  std::memcpy(to.NoConnect, from.NoConnect, sizeof to.NoConnect);
  std::memcpy(to.Bilateral, from.Bilateral, sizeof to.Bilateral);
  std::memcpy(to.PointLink, from.PointLink, sizeof to.PointLink);
  std::memcpy(to.LayerCount, from.LayerCount, sizeof to.LayerCount);
  std::memcpy(to.LayerParent, from.LayerParent, sizeof to.LayerParent);
  std::memcpy(to.LayerAnchor, from.LayerAnchor, sizeof to.LayerAnchor);
  std::memcpy(to.LayerScale, from.LayerScale, sizeof to.LayerScale);
  to.CurrentPoint = from.CurrentPoint;
  to.HighestPoint = from.HighestPoint;
  to.CommittedLayers = from.CommittedLayers;
  to.BackgroundColor = from.BackgroundColor;
}

}  // namespace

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
  const std::unique_ptr<Reading> reading = std::move(reading_);
  FileState now;
  if (!reading->usable || path_ != path || !StateOf(path, now) || !(now == reading->state)) {
    return false;
  }
  CopyDesignRead(reading->store, into);
  result = std::move(reading->result);
  return true;
}

}  // namespace vortalis
