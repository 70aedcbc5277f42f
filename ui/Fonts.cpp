/*
 * Builds the two fonts from lists of families; Qt takes the first one the system has, so the order
 * is the order of preference.
 */
#include "ui/Fonts.h"

#include <QStringList>

namespace vortalis {

QFont PanelFont(bool bold) {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "DejaVu Sans Condensed", "DejaVu Sans",
                    "Sans Serif"});
  // The size is fractional, which setPointSize, taking whole points, could not hold.
  font.setPointSizeF(8.25);
  font.setBold(bold);
  return font;
}

QFont TitleFont(int points) {
  QFont font;
  font.setFamilies({"Times New Roman", "Liberation Serif", "DejaVu Serif", "Serif"});
  font.setPointSize(points);
  font.setBold(true);
  return font;
}

}  // namespace vortalis
