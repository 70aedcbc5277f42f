/*
 * Builds the whole window in its constructor: a fixed size, a frame, then one wrapping label for
 * each row of kLines. A row's place in the table gives both its label's object name, counted from
 * 1, and its slot in Lines, so the table must not outgrow that array.
 */
#include "ui/AboutWindow.h"

#include <QFileInfo>

#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Icons.h"

namespace vortalis {

namespace {

// The labels reach past the frame's right side; their texts wrap before it.
constexpr int kFrameRoom = 15;

struct Line {
  int top, height;
  const char* text;
};

constexpr Line kLines[] = {
    {420, 255, "Vortalis"},
    {720, 255, "Version " VORTALIS_VERSION},
    {1080, 420, "Draws radial designs: each stroke is repeated around the centre."},
    {1620, 255, "Free software, MIT licence"},
    {1920, 420, nullptr},  // where the sources are, below
    {2400, 255, "Built with Qt " QT_VERSION_STR},
    {2700, 420, "Designs are kept in small text files ending in \".vtl\"."},
    {3210, 420, "\"Help\" explains how to draw; every control has a tooltip."},
    {3720, 255, "Close this window to begin."},
};

// The project has no public address: its sources come with the package, as one archive.
QString SourcesLine() {
  // QFileInfo only splits the path into file name and folder here; the archive need not exist for
  // that.
  const QFileInfo archive(QStringLiteral(VORTALIS_SOURCE_ARCHIVE));
  return QStringLiteral("Sources: %1\nin %2").arg(archive.fileName(), archive.path());
}

}  // namespace

AboutWindow::AboutWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName("About");
  setWindowTitle("Vortalis");
  setWindowIcon(HelpIcon());
  setFont(PanelFont());
  setFixedSize(Px(3975), Px(4350));
  move(Px(2760), Px(1680));

  Border = Placed(new QFrame(this), "Shape1", 240, 240, 3495, 3855);
  Border->setFrameStyle(QFrame::Box | QFrame::Plain);
  Border->setLineWidth(3);
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    const QString name = QStringLiteral("Label%1").arg(i + 1);
    // A null text marks the row whose words are put together at run time.
    Lines[i] = WrappingLabel(this, name.toUtf8().constData(),
                             kLines[i].text ? QString::fromUtf8(kLines[i].text) : SourcesLine(),
                             Qt::AlignLeft | Qt::AlignTop, i == 0 ? 600 : 630, kLines[i].top, 3195,
                             kLines[i].height);
    // Labels end at 630 + 3195 = 3825 and the frame at 240 + 3495 = 3735, so without this right
    // margin the text could wrap too late and cross the border.
    Lines[i]->setContentsMargins(0, 0, kFrameRoom, 0);
  }
}

}  // namespace vortalis
