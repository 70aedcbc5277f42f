/*
 * Gives the composite tests their files, their designs and their view of the result. Design files
 * are built as text and written to a scratch folder, then loaded through the composite window with
 * a scripted dialog answer. FillDesign and FillLayer take the shorter way and write straight into
 * the store, which redraws nothing by itself. ColorAt and CountPixels read the drawing window's
 * picture, so they see a change only after something has redrawn it. SetUp starts the application,
 * so a test begins with it running.
 */
#include "tests/composite/CompositeFixture.h"

#include <unistd.h>

#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/Geometry.h"

namespace vortalis {

namespace {

// Each number with its sign or a space in front and a space after it.
void Append(std::string& line, const std::string& number) {
  // "5" becomes " 5 " and "-5" becomes "-5 ", so a minus sign takes the place of the leading space
  // and the columns stay aligned.
  line += number[0] == '-' ? "" : " ";
  line += number + " ";
}
void AppendFloat(std::string& line, float value) {
  char text[32];
  // Seven significant digits hide the float's binary tail: 0.1f is written as 0.1, and 400 as 400
  // without a decimal point.
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  Append(line, text);
}
void AppendInt(std::string& line, long long value) {
  Append(line, std::to_string(value));
}

std::string PointText(const PointLine& p) {
  std::string line;
  AppendFloat(line, p.x);
  AppendFloat(line, p.y);
  AppendInt(line, p.parts);
  AppendInt(line, p.color);
  AppendInt(line, p.noConnect);
  AppendInt(line, p.bilateral);
  return line + "\r\n";
}

}  // namespace

// The counts in the header and in each layer line come from the vectors, so they match the lines
// that follow. A test that needs a damaged file cuts the returned text instead.
std::string DesignFileText(const std::vector<PointLine>& points,
                           const std::vector<LayerLines>& layers) {
  std::string text;
  AppendInt(text, static_cast<long long>(points.size()));
  // The count field is padded to 14 characters: for one point, " 1 " gets 11 more blanks before
  // the next field.
  text.resize(14, ' ');
  text += " 0 \r\n";
  for (const PointLine& p : points) text += PointText(p);
  for (const LayerLines& layer : layers) {
    std::string line;
    AppendInt(line, layer.layer);
    AppendInt(line, layer.parent);
    AppendInt(line, layer.anchor);
    // The scale is text, so it reaches the file exactly as the test spelled it.
    Append(line, layer.scale);
    AppendInt(line, static_cast<long long>(layer.points.size()));
    text += line + "\r\n";
    for (const PointLine& p : layer.points) text += PointText(p);
  }
  return text;
}

void CompositeFixture::SetUp() {
  AppFixture::SetUp();
  // Lower case and no dots: file names pass through the title form on their way back.
  static int serial = 0;
  // The process number keeps test programs running side by side apart, and the serial keeps the
  // tests within one process apart.
  folder = (std::filesystem::temp_directory_path() /
            ("vortaliscomposite" + std::to_string(getpid()) + "n" + std::to_string(++serial)))
               .string();
  // A folder of that name can only be left by a process gone before whose number this one now
  // has: its files must not show up here.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  Start();
}

void CompositeFixture::TearDown() {
  // The base class is torn down first, while the folder and its files still exist.
  AppFixture::TearDown();
  std::filesystem::remove_all(folder);
}

std::string CompositeFixture::WriteFixture(const std::string& name, const std::string& text) {
  const std::string path = folder + "/" + name;
  // Binary mode keeps the CR LF pairs as they are. The temporary stream closes at the end of this
  // statement, so the file is complete before its path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

void CompositeFixture::LoadFile(const std::string& path) {
  // The answer must be queued before the click, because the click opens the dialog and a dialog
  // without an answer counts as cancelled. The path need not exist, which lets tests try a failing
  // load.
  services.dialogAnswers.push_back(Chosen(path));
  Click(app->Compost.LoadItComp);
}

void CompositeFixture::TypeSize(const std::string& text) {
  // The old text is deleted by a key of its own, since typing an empty text sends no keys and
  // would leave the old size standing.
  app->Compost.ShowSize->selectAll();
  QTest::keyClick(app->Compost.ShowSize, Qt::Key_Delete);
  QTest::keyClicks(app->Compost.ShowSize, QString::fromStdString(text));
}

void CompositeFixture::FillDesign(int count) {
  DesignStore& s = store();
  for (int i = 1; i <= count; ++i) {
    s.PointX[0][i] = static_cast<float>(100 * i);
    s.PointY[0][i] = -50;
    s.PointRepeats[0][i] = 3;
    s.PointColor[0][i] = 0x00FFFF;
    s.NoConnect[0][i] = kTrue;
    s.Bilateral[0][i] = kFalse;
  }
  // The three counts are set together so that the store agrees with itself: the cursor is on the
  // last point and no higher point remains.
  s.CurrentPoint = s.LayerCount[0] = s.HighestPoint = static_cast<std::int16_t>(count);
}

void CompositeFixture::FillLayer(int layer, int count, int parent, int anchor, float scale) {
  DesignStore& s = store();
  for (int i = 1; i <= count; ++i) {
    // Positions tell layer and point apart: point 2 of layer 3 lies at (32, 3).
    s.PointX[layer][i] = static_cast<float>(10 * layer + i);
    s.PointY[layer][i] = static_cast<float>(layer);
    s.PointRepeats[layer][i] = 2;
    s.PointColor[layer][i] = 0xFF00FF;
    s.NoConnect[layer][i] = kFalse;
    s.Bilateral[layer][i] = kFalse;
  }
  s.LayerCount[layer] = static_cast<std::int16_t>(count);
  s.LayerParent[layer] = static_cast<std::int16_t>(parent);
  s.LayerAnchor[layer] = static_cast<std::int16_t>(anchor);
  s.LayerScale[layer] = scale;
  // The link is kept on both sides, the layer naming its parent and anchor and the anchor point
  // naming the layer. CommittedLayers is left to the caller.
  s.PointLink[parent][anchor] = static_cast<std::int16_t>(layer);
}

QColor CompositeFixture::ColorAt(float x, float y) const {
  const PixelSurface& surface = app->Vtl.Surface();
  // floor rounds down where a plain cast rounds toward zero, so -0.4 becomes -1 and not pixel 0.
  // Outside the picture Qt returns an invalid colour, which matches no real one.
  const int px = static_cast<int>(std::floor(surface.PixelX(ToScreenX(app->store, x))));
  const int py = static_cast<int>(std::floor(surface.PixelY(ToScreenY(app->store, y))));
  return app->Vtl.Picture().pixelColor(px, py);
}

int CompositeFixture::CountPixels(const QColor& color) const {
  const QImage& picture = app->Vtl.Picture();
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    // The comparison adds 0 or 1, and only an exact match counts, not a near shade.
    for (int x = 0; x < picture.width(); ++x) count += picture.pixelColor(x, y) == color;
  }
  return count;
}

}  // namespace vortalis
