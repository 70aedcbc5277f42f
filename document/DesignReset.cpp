/*
 * Puts the store, the window and the caption back to an untitled design without points, for a
 * clear and a failed read alike.
 */
#include "document/DesignReset.h"

#include <QString>

#include "app/App.h"
#include "document/Canvas.h"
#include "document/PlacementMode.h"
#include "ui/QtText.h"

namespace vortalis {

void ShowDesignCaption(App& app, const std::string& name) {
  app.Vtl.setWindowTitle(CaptionText("Vortalian Design: " + name));
}

void ResetToEmptyDesign(App& app) {
  DesignStore& s = app.store;
  // LoadPath is overwritten too, so FailRead copies it before calling here.
  s.SavePath = s.SaveTitle = s.LoadPath = s.DesignTitle = kUntitled;
  EndPlacement(app);
  ClearCanvas(app);
  s.ResetLinkTables();
  s.CurrentPoint = s.LayerCount[0] = s.HighestPoint = 0;
  s.CommittedLayers = s.LastLayer = 0;
  s.Modified = false;
  s.BitmapPathIsThisDesigns = false;
  ShowDesignCaption(app, s.DesignTitle);
}

}  // namespace vortalis
