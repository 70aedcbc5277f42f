// Printing for real: the Print button through Qt and a running CUPS to the cups-pdf printer.
// The PDF it writes must hold the picture, as large as the page allows and centred, drawn with
// fine sharp lines where the design's records put them. Skipped, saying why, where no CUPS can
// be started here.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "app/App.h"
#include "tests/support/AppFixture.h"
#include "ui/QtServices.h"

namespace vortalis {
namespace {

constexpr int kCommandTimeoutMs = 20000;
constexpr int kPdfTimeoutMs = 60000;
constexpr int kDpi = 30;  // pixels per inch of the rendered page
const char* const kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// Runs a program to its end, or kills it after the timeout. Returns its output, or nothing when
// it failed.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForStarted(kCommandTimeoutMs)) return std::nullopt;
  if (!process.waitForFinished(kCommandTimeoutMs)) {
    process.kill();
    process.waitForFinished(kCommandTimeoutMs);
    return std::nullopt;
  }
  const QString output = QString::fromLocal8Bit(process.readAll());
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return std::nullopt;
  }
  return output;
}

bool SchedulerRunning() {
  const auto output = RunTool("lpstat", {"-r"});
  return output && output->contains("scheduler is running");
}

// The home cups-pdf writes to: the job owner's in the user database. The tests' HOME is a
// scratch folder.
QString OwnersHome() {
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
}

// Where cups-pdf puts its files: its configured Out folder, ~/PDF, the anonymous folder.
QStringList PdfFolders() {
  const QString home = OwnersHome();
  QStringList folders{home + "/PDF", "/var/spool/cups-pdf/ANONYMOUS"};
  QFile conf("/etc/cups/cups-pdf.conf");
  if (conf.open(QIODevice::ReadOnly)) {
    for (const QString& line : QString::fromLocal8Bit(conf.readAll()).split('\n')) {
      if (!line.startsWith("Out ")) continue;
      folders << line.mid(4).trimmed().replace("${HOME}", home);
    }
  }
  return folders;
}

std::set<QString> PdfsNow() {
  std::set<QString> pdfs;
  for (const QString& folder : PdfFolders()) {
    for (const QFileInfo& f : QDir(folder).entryInfoList({"*.pdf"}, QDir::Files)) {
      pdfs.insert(f.absoluteFilePath());
    }
  }
  return pdfs;
}

// A PDF that was not there before and has stopped growing, within the timeout.
QString AwaitNewPdf(const std::set<QString>& before) {
  QElapsedTimer clock;
  clock.start();
  qint64 lastSize = -1;
  QString candidate;
  while (clock.elapsed() < kPdfTimeoutMs) {
    for (const QString& pdf : PdfsNow()) {
      if (!before.count(pdf)) candidate = pdf;
    }
    if (!candidate.isEmpty()) {
      const qint64 size = QFileInfo(candidate).size();
      if (size > 0 && size == lastSize) return candidate;
      lastSize = size;
    }
    QTest::qWait(500);
  }
  return candidate;
}

class PrintCupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    // One print test at a time on this machine: each one takes the first new PDF as its own.
    lock_ = open("/tmp/vortalis-print-test.lock", O_CREAT | O_RDWR, 0666);
    if (lock_ >= 0) flock(lock_, LOCK_EX);
    if (!SchedulerRunning()) {
      if (geteuid() != 0) GTEST_SKIP() << "CUPS is not running and only root can start it";
      for (const char* needed :
           {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/lib/cups/backend/cups-pdf", kPpd}) {
        if (!QFileInfo::exists(needed)) GTEST_SKIP() << needed << " is missing";
      }
      cupsd_.setProcessChannelMode(QProcess::ForwardedChannels);
      cupsd_.start("/usr/sbin/cupsd", {"-f"});  // in the foreground, so it is our child
      if (!cupsd_.waitForStarted(kCommandTimeoutMs)) GTEST_SKIP() << "cupsd does not start";
      QElapsedTimer clock;
      clock.start();
      while (!SchedulerRunning() && clock.elapsed() < kCommandTimeoutMs) QTest::qWait(200);
      if (!SchedulerRunning()) GTEST_SKIP() << "cupsd started but does not answer";
    }
    if (!QFileInfo::exists(kPpd)) GTEST_SKIP() << kPpd << " is missing";
    ASSERT_TRUE(RunTool("/usr/sbin/lpadmin", {"-p", "PDF", "-v", "cups-pdf:/", "-E", "-P", kPpd}));
    ASSERT_TRUE(RunTool("/usr/sbin/lpadmin", {"-d", "PDF"}));
  }

  void TearDown() override {
    for (const QString& pdf : printed_) QFile::remove(pdf);
    if (cupsd_.state() != QProcess::NotRunning) {
      cupsd_.terminate();  // SIGTERM to the cupsd this test started, by its process id
      if (!cupsd_.waitForFinished(kCommandTimeoutMs)) {
        cupsd_.kill();
        cupsd_.waitForFinished(kCommandTimeoutMs);
      }
    }
    if (lock_ >= 0) close(lock_);  // and with it the lock
  }

  // Runs start-up on the design and clicks Print, with the real services: the PDF cups-pdf
  // writes, removed at the end of the test, or nothing when none appeared. Nothing modal may
  // wait for a user: it is closed and counted.
  QString PrintDesign(App& app, const QByteArray& text) {
    const QString design = dir.filePath("design.vtl");
    QFile file(design);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(text);
    file.close();
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ++modalsClosed;
        modal->close();
      }
    });
    watchdog.start(200);
    Main(app, design.toStdString());
    const std::set<QString> before = PdfsNow();
    QTest::mouseClick(app.Status.PrintIt, Qt::LeftButton);
    const QString pdf = AwaitNewPdf(before);
    if (!pdf.isEmpty()) printed_.push_back(pdf);
    return pdf;
  }

  QTemporaryDir dir;
  int modalsClosed = 0;

 private:
  QProcess cupsd_;
  int lock_ = -1;
  std::vector<QString> printed_;
};

// A page rendered to pixels, and the box of its non-white ones.
struct RenderedPage {
  QImage image;
  QRect inked;
};

std::optional<RenderedPage> RenderFirstPage(const QString& pdf, const QString& folder) {
  const QString base = folder + "/page";
  if (!RunTool("pdftoppm",
               {"-r", QString::number(kDpi), "-png", "-singlefile", "-f", "1", pdf, base})) {
    return std::nullopt;
  }
  RenderedPage page;
  if (!page.image.load(base + ".png")) return std::nullopt;
  page.image = page.image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < page.image.height(); ++y) {
    for (int x = 0; x < page.image.width(); ++x) {
      const QRgb p = page.image.pixel(x, y);
      if (qRed(p) < 230 || qGreen(p) < 230 || qBlue(p) < 230) page.inked |= QRect(x, y, 1, 1);
    }
  }
  return page;
}

TEST_F(PrintCupsTest, PrintButtonPrintsThePictureLargeAndCentredOnTheDefaultPrinter) {
  ASSERT_EQ(QPrinterInfo::defaultPrinter().printerName(), "PDF");
  ASSERT_TRUE(dir.isValid());

  // A design on a blue background (0x00BBGGRR), so the picture stands out on white paper.
  QtServices services;
  App app(services);
  ConnectWindows(app);
  const QString pdf = PrintDesign(app, " 0             16711680 \r\n");
  ASSERT_EQ(app.store.BackgroundColor, 16711680);
  EXPECT_EQ(modalsClosed, 0) << "printing showed a message";

  ASSERT_FALSE(pdf.isEmpty()) << "no PDF appeared in " << PdfFolders().join(", ").toStdString();
  QFile written(pdf);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_GT(bytes.size(), 1000);

  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
    GTEST_SKIP() << "pdftoppm is missing: the page itself was not looked at";
  }
  const auto page = RenderFirstPage(pdf, dir.path());
  ASSERT_TRUE(page);
  const QRect& inked = page->inked;
  ASSERT_FALSE(inked.isEmpty()) << "the page is blank";

  // The picture as large as fits the printer's printable area, centred in it, in the pixels of
  // the page rendered at kDpi.
  QPrinter printer(QPrinterInfo::defaultPrinter());
  const QRectF printable = printer.pageRect(QPrinter::Point);
  QSizeF fitted = QSizeF(app.Vtl.Picture().size());
  fitted.scale(printable.size(), Qt::KeepAspectRatio);
  const double toPixels = kDpi / 72.0;
  const QRectF expected((printable.x() + (printable.width() - fitted.width()) / 2) * toPixels,
                        (printable.y() + (printable.height() - fitted.height()) / 2) * toPixels,
                        fitted.width() * toPixels, fitted.height() * toPixels);
  EXPECT_NEAR(page->image.width(), printer.paperRect(QPrinter::Point).width() * toPixels, 1.5);
  EXPECT_NEAR(inked.left(), expected.left(), 1.5);
  EXPECT_NEAR(inked.top(), expected.top(), 1.5);
  EXPECT_NEAR(inked.width(), expected.width(), 1.5);
  EXPECT_NEAR(inked.height(), expected.height(), 1.5);

  const QRgb middle = page->image.pixel(inked.center());
  EXPECT_GT(qBlue(middle), 180);
  EXPECT_LT(qRed(middle), 80);
  EXPECT_LT(qGreen(middle), 80);
}

constexpr int kFineDpi = 600;

// One black line on a pale background, in one part: from the first point (a dot) to the second.
// Centred coordinates; the window units are these plus 2902.
constexpr double kFrom[2] = {-2000, -1200}, kTo[2] = {1800, 1500};
const char* const kOneLine =
    " 2             12644600 \r\n -2000 -1200  1  0  0  0 \r\n 1800  1500  1  0  0  0 \r\n";

double Millimetres(double pixels) {
  return pixels / kFineDpi * 25.4;
}

TEST_F(PrintCupsTest, PrintedLinesAreFineAndSharpWhereTheRecordsPutThem) {
  ASSERT_TRUE(dir.isValid());
  QtServices services;
  App app(services);
  ConnectWindows(app);
  const QString pdf = PrintDesign(app, kOneLine);
  ASSERT_EQ(app.store.CurrentPoint, 2);
  EXPECT_EQ(modalsClosed, 0) << "printing showed a message";
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF appeared in " << PdfFolders().join(", ").toStdString();
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
    GTEST_SKIP() << "pdftoppm is missing: the page itself was not looked at";
  }
  const QString base = dir.filePath("fine");
  ASSERT_TRUE(RunTool("pdftoppm", {"-r", QString::number(kFineDpi), "-gray", "-png", "-singlefile",
                                   "-f", "1", pdf, base}));
  // A page at 600 dpi is larger than Qt reads by default.
  QImageReader::setAllocationLimit(512);
  QImage page(base + ".png");
  ASSERT_FALSE(page.isNull());
  page = page.convertToFormat(QImage::Format_Grayscale8);

  // Where the records put the line on the page: the square the printable area fits, centred.
  QPrinter printer(QPrinterInfo::defaultPrinter());
  const QRectF printable = printer.pageRect(QPrinter::Point);
  const double side = std::min(printable.width(), printable.height());
  const double toPixels = kFineDpi / 72.0;
  auto onPage = [&](const double point[2]) {
    return QPointF(
        (printable.x() + (printable.width() - side) / 2 + (point[0] + 2902) * side / 5805) *
            toPixels,
        (printable.y() + (printable.height() - side) / 2 + (point[1] + 2902) * side / 5805) *
            toPixels);
  };
  const QPointF a = onPage(kFrom), b = onPage(kTo);
  const QPointF along = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
  const QPointF across(-along.y(), along.x());
  auto dark = [&](QPointF p) {
    const int x = static_cast<int>(std::floor(p.x())), y = static_cast<int>(std::floor(p.y()));
    if (x < 0 || y < 0 || x >= page.width() || y >= page.height()) return false;
    return qGray(page.pixel(x, y)) < 128;
  };

  // Across the line at many places along it: one dark band, at most about 0.3 mm wide and
  // centred on where the line belongs.
  constexpr double kStep = 0.25;  // pixels
  for (int i = 1; i < 20; ++i) {
    const QPointF centre = a + (b - a) * (i / 20.0);
    double first = 1e9, last = -1e9, darkLength = 0;
    for (double s = -60; s <= 60; s += kStep) {
      if (!dark(centre + across * s)) continue;
      first = std::min(first, s);
      last = std::max(last, s);
      darkLength += kStep;
    }
    ASSERT_GT(darkLength, 0) << "no line at " << i << "/20 of its length";
    EXPECT_LE(Millimetres(darkLength), 0.3) << "at " << i << "/20";
    EXPECT_GE(Millimetres(darkLength), 0.15) << "at " << i << "/20";
    EXPECT_LE(Millimetres(last - first), 0.35) << "one band, not a staircase, at " << i << "/20";
    EXPECT_LE(Millimetres(std::fabs((first + last) / 2)), 0.1) << "off its place at " << i << "/20";
  }

  // Nothing dark anywhere else on the page.
  int strays = 0;
  const double reach = 0.4 / 25.4 * kFineDpi;
  for (int y = 0; y < page.height(); ++y) {
    const uchar* row = page.constScanLine(y);
    for (int x = 0; x < page.width(); ++x) {
      if (row[x] >= 128) continue;
      const QPointF p(x + 0.5, y + 0.5);
      const QPointF d = p - a;
      const double t =
          std::clamp(QPointF::dotProduct(d, along), 0.0, std::hypot(b.x() - a.x(), b.y() - a.y()));
      const QPointF nearest = a + along * t;
      strays += std::hypot(p.x() - nearest.x(), p.y() - nearest.y()) > reach;
    }
  }
  EXPECT_EQ(strays, 0) << "dark pixels away from the design's line";
}

}  // namespace
}  // namespace vortalis
