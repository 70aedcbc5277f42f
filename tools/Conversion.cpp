#include "tools/Conversion.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/PixelImage.h"
#include "core/PixelSurface.h"
#include "core/Renderer.h"
#include "core/StrokePlan.h"
#include "core/format/DesignText.h"
#include "tools/FramePattern.h"
#include "tools/OutputFile.h"
#include "tools/PdfSurface.h"
#include "tools/RasterFiles.h"
#include "tools/ReplayWriter.h"
#include "tools/SmoothSurface.h"
#include "tools/SvgSurface.h"

namespace vortalis {

namespace {

// The renderer as the drawing window runs it for a full redraw: final mode, layer 0 from the
// centre at scale 1, pieces included, under the budget and down to the deepest level that the
// plan of what is drawn (the whole design, or its points one by one) fits into it.
class DesignPainter {
 public:
  DesignPainter(DesignStore& store, DrawingSurface& surface, ConversionResult& result,
                const StrokePlan& plan)
      : store_(store), surface_(surface), renderer_(store, surface), result_(result) {
    // A point of a piece fails at every copy of its anchor; it is one point left out.
    renderer_.SetPointFailedHandler([this] {
      if (failed_.insert(renderer_.FailedPoint()).second) ++result_.pointsLeftOut;
    });
    StartPlannedDrawing(renderer_, plan);
  }
  ~DesignPainter() { result_.incomplete = renderer_.LeftSomethingOut(); }

  void ClearCanvas() { surface_.Clear(store_.BackgroundColor); }
  void DrawAll() { renderer_.DrawDesign(DrawMode::Final); }
  // Drawing the points one by one in order paints exactly what drawing them all at once does.
  void DrawPoint(int point) {
    renderer_.DrawDesignPoint(point, DrawMode::Final);
    surface_.Refresh();
  }

 private:
  DesignStore& store_;
  DrawingSurface& surface_;
  Renderer renderer_;
  ConversionResult& result_;
  std::set<std::pair<int, int>> failed_;  // layer and point
};

// The picture the raster outputs are made of: the window's one-pixel lines, or smooth ones.
class RasterPicture {
 public:
  explicit RasterPicture(const RenderOptions& options) : image_(options.side, options.side) {
    if (options.picture == Picture::Smooth) {
      smooth_ = std::make_unique<SmoothSurface>(image_.Buffer(), options.SmoothLineWidth());
    } else {
      plain_ = std::make_unique<PixelSurface>(image_.Buffer());
    }
  }
  DrawingSurface& Surface() {
    return smooth_ ? static_cast<DrawingSurface&>(*smooth_) : static_cast<DrawingSurface&>(*plain_);
  }
  // The pixels with everything drawn so far.
  const PixelImage& Pixels() {
    if (smooth_) smooth_->Flush();
    return image_;
  }

 private:
  PixelImage image_;
  std::unique_ptr<PixelSurface> plain_;
  std::unique_ptr<SmoothSurface> smooth_;
};

bool Fail(ConversionResult& result, const std::string& name, std::string error) {
  result.ok = false;
  result.failedName = name;
  result.error = std::move(error);
  return false;
}

bool WritePicture(const PixelImage& image, OutputFormat format, OutputFile& file) {
  return format == OutputFormat::Png ? WritePng(image, file) : WriteBmp(image, file);
}

// Writes the body through `write` into the temporary file of `name` and finishes it.
template <typename Body>
bool PrepareOutput(const std::string& name, ConversionResult& result, OutputFile& file,
                   Body write) {
  std::string error;
  if (!file.Open(name, error)) return Fail(result, name, error);
  if (!write(file)) return Fail(result, name, "cannot be written in this format at this size");
  if (!file.Finish(error)) return Fail(result, name, error);
  return true;
}

// The same, then puts the file in place.
template <typename Body>
bool WriteOutput(const std::string& name, ConversionResult& result, Body write) {
  OutputFile file;
  if (!PrepareOutput(name, result, file, write)) return false;
  std::string error;
  if (!file.Commit(error)) return Fail(result, name, error);
  return true;
}

// An output that could never be put in place is found before any work is done.
bool Replaceable(const std::string& name, ConversionResult& result) {
  std::string error;
  return CanReplace(name, error) || Fail(result, name, error);
}

bool ConvertRaster(DesignStore& store, const RenderOptions& options, ConversionResult& result) {
  RasterPicture picture(options);
  {
    DesignPainter painter(store, picture.Surface(), result, PlanDesign(store));
    painter.ClearCanvas();
    painter.DrawAll();
  }
  return WriteOutput(options.output, result, [&](OutputFile& file) {
    return WritePicture(picture.Pixels(), options.format, file);
  });
}

// Every frame is finished in a temporary file first; they are put in place together at the end,
// all or none.
bool ConvertFrames(DesignStore& store, const RenderOptions& options, ConversionResult& result) {
  const FramePattern pattern(options.output);
  for (int point = 1; point <= store.CurrentPoint; ++point) {
    if (!Replaceable(pattern.Name(point), result)) return false;
  }
  RasterPicture picture(options);
  std::vector<OutputFile> frames;
  {
    DesignPainter painter(store, picture.Surface(), result,
                          PlanDesignPoints(store, 1, store.CurrentPoint));
    painter.ClearCanvas();
    for (int point = 1; point <= store.CurrentPoint; ++point) {
      painter.DrawPoint(point);
      const std::string name = pattern.Name(point);
      OutputFile file;
      const bool prepared = PrepareOutput(name, result, file, [&](OutputFile& out) {
        return WritePicture(picture.Pixels(), options.format, out);
      });
      if (!prepared) return false;
      frames.push_back(std::move(file));
    }
  }
  std::string failedName, error;
  if (!CommitTogether(frames, failedName, error)) return Fail(result, failedName, error);
  result.framesWritten = static_cast<int>(frames.size());
  return true;
}

// One file holding the frames --frames would write. A design without points has no frames and
// so no replay.
bool ConvertAnimation(DesignStore& store, const RenderOptions& options, ConversionResult& result) {
  const int points = store.CurrentPoint;
  if (points < 1) return true;
  RasterPicture picture(options);
  const ReplayTiming timing{points, options.fps, options.hold};
  const bool written = WriteOutput(options.output, result, [&](OutputFile& file) {
    const std::unique_ptr<ReplayWriter> replay = options.format == OutputFormat::Webp
                                                     ? MakeAnimatedWebp(file, timing)
                                                     : MakeAnimatedPng(file, timing);
    DesignPainter painter(store, picture.Surface(), result, PlanDesignPoints(store, 1, points));
    painter.ClearCanvas();
    for (int point = 1; point <= points; ++point) {
      painter.DrawPoint(point);
      if (!replay->AddFrame(picture.Pixels())) return false;
    }
    return replay->Finish();
  });
  if (written) result.framesWritten = points;
  return written;
}

template <typename Surface>
bool ConvertVector(DesignStore& store, const RenderOptions& options, ConversionResult& result) {
  return WriteOutput(options.output, result, [&](OutputFile& file) {
    Surface surface(file, VectorPage::Of(options));
    {
      DesignPainter painter(store, surface, result, PlanDesign(store));
      painter.ClearCanvas();
      painter.DrawAll();
    }
    return surface.Finish();
  });
}

}  // namespace

ConversionResult Convert(DesignStore& store, const RenderOptions& options) {
  ConversionResult result;
  if (options.replay != Replay::Frames && !Replaceable(options.output, result)) return result;
  bool ok = false;
  if (options.replay == Replay::Frames) {
    ok = ConvertFrames(store, options, result);
  } else if (options.replay == Replay::Animation) {
    ok = ConvertAnimation(store, options, result);
  } else {
    switch (options.format) {
      case OutputFormat::Png:
      case OutputFormat::Bmp:
        ok = ConvertRaster(store, options, result);
        break;
      case OutputFormat::Svg:
        ok = ConvertVector<SvgSurface>(store, options, result);
        break;
      case OutputFormat::Pdf:
        ok = ConvertVector<PdfSurface>(store, options, result);
        break;
      case OutputFormat::Vtl:
        ok = WriteOutput(options.output, result, [&](OutputFile& file) {
          file.Write(WriteDesignText(store));
          return true;
        });
        break;
      case OutputFormat::Webp:  // the parser lets it through only with --animate
        ok = Fail(result, options.output, "is a replay: it needs --animate");
        break;
    }
  }
  result.ok = ok;
  return result;
}

}  // namespace vortalis
