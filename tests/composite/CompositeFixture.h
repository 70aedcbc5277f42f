// The real application with a scratch folder for the design files a test writes, and the steps
// of an insertion as a user takes them.
#pragma once

#include <QColor>
#include <string>
#include <vector>

#include "tests/support/AppFixture.h"

namespace vortalis {

// One point line of a design file: position, parts, colour, no-connect and bilateral flags.
struct PointLine {
  float x, y;
  int parts;
  Color color;
  int noConnect = 0, bilateral = 0;
};

// A layer header line and its points.
struct LayerLines {
  int layer, parent, anchor;
  std::string scale;
  std::vector<PointLine> points;
};

// The text of a design file in the writer's layout (CR LF lines, fields two spaces apart).
std::string DesignFileText(const std::vector<PointLine>& points,
                           const std::vector<LayerLines>& layers = {});

class CompositeFixture : public AppFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file into the scratch folder and returns its path.
  std::string WriteFixture(const std::string& name, const std::string& text);

  void OpenComposite() { Click(app->Status.Composite); }
  // "Load File", answering the dialog with path.
  void LoadFile(const std::string& path);
  void TypeSize(const std::string& text);

  // Points 1..count of layer 0 as dots spread over the canvas; the cursor at the last.
  void FillDesign(int count);
  // A piece of `count` points in `layer`, hung at `anchor` of `parent` with its link.
  void FillLayer(int layer, int count, int parent, int anchor, float scale = 0.5f);

  // The colour of the picture at a position relative to the design centre, in design units.
  QColor ColorAt(float x, float y) const;
  // Pixels of the picture that have exactly this colour.
  int CountPixels(const QColor& color) const;

  std::string folder;
};

}  // namespace vortalis
