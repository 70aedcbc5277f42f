#include "composite/CompositeCommands.h"

#include <utility>

#include <QString>
#include <string>

#include "app/App.h"
#include "composite/LayerCapacity.h"
#include "core/format/DesignText.h"
#include "core/format/NumberText.h"
#include "core/io/WholeFile.h"
#include "core/pieces/PieceLayers.h"
#include "core/pieces/PieceReader.h"
#include "core/pieces/SizeText.h"
#include "document/Canvas.h"
#include "document/PanelSync.h"
#include "document/PlacementMode.h"
#include "files/FileDialogs.h"
#include "files/FileErrors.h"
#include "files/FileNames.h"
#include "ui/QtText.h"

namespace vortalis {

namespace {

// The current point and the piece on it drawn over the picture; no full redraw.
void DrawCurrentPoint(App& app) {
  DrawPointsOver(app, app.store.CurrentPoint, app.store.CurrentPoint);
}

// The piece hung on the current point of the user's design, 0 when none.
int PieceAtCurrentPoint(const DesignStore& s) {
  if (s.CurrentPoint < 1 || s.CurrentPoint > kMaxPoint) return 0;
  const int piece = s.PointLink[0][s.CurrentPoint];
  return piece >= 1 && piece <= kMaxLayer ? piece : 0;
}

}  // namespace

void OpenCompositeWindow(App& app) {
  DesignStore& s = app.store;
  // A keyboard placement ends where it is; its point is drawn for good so that no preview is
  // left standing over the picture.
  const bool placing = s.Placing;
  EndPlacement(app);  // before the drawing, whose message a redraw may come during
  if (placing) DrawCurrentPoint(app);
  if (s.CurrentPoint < 1) {
    // A centre point of one part in black gives the piece a point to hang on.
    s.CurrentPoint = s.LayerCount[0] = 1;
    s.PointX[0][1] = s.PointY[0][1] = 0;
    s.PointRepeats[0][1] = 1;
    s.PointColor[0][1] = 0;
    s.Bilateral[0][1] = kFalse;
    // A piece hung on the point that was overwritten goes with it.
    FreeLayer(s, s.PointLink[0][1]);
    s.PointLink[0][1] = 0;
    // Counted as placed, so that Redo brings it back after it is undone.
    if (s.HighestPoint < 1) s.HighestPoint = 1;
    // Shown at once, as every point of the design is: OK may follow without any redraw. Only a
    // place for a piece so far, it is no change of the user's to save.
    const bool modified = s.Modified;
    DrawCurrentPoint(app);
    s.Modified = modified;
  }
  app.Compost.setWindowTitle(kCompostCaption);
  s.LastLayer = s.CommittedLayers;
  app.Compost.ShowSize->setText(QString::fromStdString(SizeText(BarSize(kOpeningSizeBar))));
  app.Compost.SizeBar->setValue(kOpeningSizeBar);
  app.Compost.show();
  app.Status.hide();
}

void LoadPiece(App& app) {
  DesignStore& s = app.store;
  CompostWindow& window = app.Compost;
  // The first design file here, by its own name: lower-cased it would name another file where
  // letter case counts.
  if (window.CompositePath.empty()) window.CompositePath = FirstFileMatching("*.vtl");
  // The title of the file's own name: a folder's dots and letters are no part of it.
  std::string title = ProperFileTitle(OwnName(window.CompositePath));
  Logical failure = kFalse;
  ChooseFileName(app, FileDialogKind::Open, failure, "Load Vortalis File for Composite",
                 kLoadComposite, ".vtl", window.CompositePath, title);
  if (failure != kFalse || window.CompositePath.empty()) return;

  // What the picture shows at the current point now: a piece replaced or removed here must go
  // from the screen too, or the window would show, and OK seem to keep, what the design lacks.
  const bool replacing = PieceAtCurrentPoint(s) > 0;
  // A second load in the same opening replaces the first with everything hung on it.
  RemoveTentativeLayers(s);
  CompactCommittedLayers(s);
  s.LastLayer = s.CommittedLayers;

  std::string text, reason;
  bool read = ReadWholeFile(window.CompositePath, text, reason);
  PieceReadResult piece;
  if (read) {
    piece = ReadPieceText(s, text, window.ShowSize->text().toStdString());
    ReportLayersLeftOut(app, piece.layersRefused);
    read = piece.outcome == PieceRead::Done;
    float size = 0;
    reason = ReadSizeText(window.ShowSize->text().toStdString(), size)
                 ? "the file is damaged"
                 : "the size box holds no number";
  }
  if (!read) {
    // The detail names the file, as for a design that cannot be read.
    ReportFileError(app, "Load File", window.CompositePath + ": " + reason);
    window.CompositePath.clear();
    if (replacing) RedrawTo(app, s.CurrentPoint);
    app.pieceNotShown = !replacing && PieceAtCurrentPoint(s) > 0;
    return;
  }
  window.setWindowTitle(CaptionText("Composite: " + title));
  app.pieceNotShown = false;
  if (replacing) {
    RedrawTo(app, s.CurrentPoint);
  } else {
    DrawCurrentPoint(app);
  }
  // What came before a layer header that does not fit is in, and drawn; the rest is not.
  if (piece.misfitLine > 0) ReportFileError(app, "Load File", MisfitHeaderNotice(piece.misfitLine));
}

void SizeBarChange(App& app, int value) {
  app.Compost.ShowSize->setText(QString::fromStdString(SizeText(BarSize(value))));
}

void ApplySize(App& app) {
  DesignStore& s = app.store;
  const int piece = PieceAtCurrentPoint(s);
  if (piece > 0) {
    float size = 0;
    if (!ReadSizeText(app.Compost.ShowSize->text().toStdString(), size)) {
      app.services.Beep();  // nothing to apply: the piece keeps its size and the picture stays
      return;
    }
    s.LayerScale[piece] = AsAFileHoldsIt(size);  // as a save keeps it
  }
  app.pieceNotShown = false;  // drawn now
  RedrawTo(app, s.CurrentPoint);
}

void ConfirmPiece(App& app) {
  app.store.CommittedLayers = app.store.LastLayer;
  app.Status.show();
  app.Compost.hide();
  // Kept, what a damaged file gave is part of the design: shown, and a change to save.
  if (std::exchange(app.pieceNotShown, false)) RedrawTo(app, app.store.CurrentPoint);
  SyncPanelToPoint(app);
}

void CancelPiece(App& app) {
  DesignStore& s = app.store;
  app.pieceNotShown = false;
  app.Status.show();
  app.Status.repaint();
  RemoveTentativeLayers(s);
  // Also a piece confirmed earlier: Composite followed at once by Cancel removes it.
  FreeLayer(s, PieceAtCurrentPoint(s));
  if (s.CurrentPoint >= 1 && s.CurrentPoint <= kMaxPoint) s.PointLink[0][s.CurrentPoint] = 0;
  RedrawTo(app, s.CurrentPoint);
  app.Compost.hide();
}

}  // namespace vortalis
