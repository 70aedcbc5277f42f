// Printing for real: the Print button through Qt and a CUPS scheduler to a PDF printer. The
// scheduler is the test's own, in a scratch folder and on a socket of its own, so nothing of the
// machine's printing set-up or of anybody's home is touched, and no root is needed. The PDF it
// writes must hold the picture, as large as the page allows and centred, drawn with fine sharp
// lines where the design's records put them. Skipped, saying why, where CUPS is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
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

#include "app/App.h"
#include "app/Startup.h"
#include "app/Wiring.h"
#include "files/PictureOutput.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/AppFixture.h"
#include "ui/QtServices.h"

namespace vortalis {
namespace {

constexpr int kCommandTimeoutMs = 20000;
constexpr int kPdfTimeoutMs = 60000;
constexpr int kDpi = 30;  // pixels per inch of the rendered page
// A printer that takes PDF and hands it on as PDF, lines as lines.
const char* const kPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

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

bool WriteText(const QString& path, const QString& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// A CUPS scheduler of the test's own: its configuration, spool and logs in a scratch folder, a
// socket there for the clients (CUPS_SERVER points this process and its children at it), and
// one printer, "PDF", the default, that writes every job to out/print.pdf.
class PrivateScheduler {
 public:
  // Empty when it runs; otherwise why not.
  QString Start() {
    for (const char* needed : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", kPpd}) {
      if (!QFileInfo::exists(needed)) return QString(needed) + " is missing";
    }
    if (!folder_.isValid()) return "no scratch folder";
    const QString root = folder_.path();
    for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "out"}) {
      if (!QDir(root).mkpath(sub)) return "cannot make the scheduler's folders";
    }
    // Run as root, the scheduler hands filters to the lp user, who must reach these.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    for (const char* shared : {"tmp", "out"}) {
      if (!RunTool("chmod", {"1777", root + "/" + shared})) return "cannot open the folders";
    }
    socket_ = root + "/cups.sock";
    const QString conf = "Listen " + socket_ +
                         "\nLogLevel warn\nBrowsing Off\nDefaultAuthType None\nWebInterface No\n"
                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                         "</Policy>\n";
    QString files = "ServerRoot " + root + "/etc\nRequestRoot " + root + "/spool\nTempDir " + root +
                    "/tmp\nCacheDir " + root + "/cache\nStateDir " + root +
                    "/state\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nFileDevice Yes\n"
                    "ErrorLog " +
                    root + "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " +
                    root + "/log/page_log\n";
    if (geteuid() != 0) {
      // Not root: the scheduler can be no one but its user.
      const QString user = qEnvironmentVariable("USER", "nobody");
      const auto group = RunTool("id", {"-gn"});
      if (!group) return "cannot tell the user's group";
      files += "User " + user + "\nGroup " + group->trimmed() + "\nSystemGroup " +
               group->trimmed() + "\n";
    }
    if (!WriteText(root + "/cupsd.conf", conf) || !WriteText(root + "/cups-files.conf", files)) {
      return "cannot write the scheduler's configuration";
    }
    qputenv("CUPS_SERVER", socket_.toLocal8Bit());
    cupsd_.setProcessChannelMode(QProcess::ForwardedChannels);
    cupsd_.start("/usr/sbin/cupsd",
                 {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
    if (!cupsd_.waitForStarted(kCommandTimeoutMs)) return "cupsd does not start";
    QElapsedTimer clock;
    clock.start();
    while (!Running() && clock.elapsed() < kCommandTimeoutMs) QTest::qWait(100);
    if (!Running()) return "cupsd started but does not answer";
    if (!RunTool("/usr/sbin/lpadmin",
                 {"-p", "PDF", "-E", "-v", "file://" + OutputPdf(), "-P", kPpd}) ||
        !RunTool("/usr/sbin/lpadmin", {"-d", "PDF"})) {
      return "the printer cannot be set up";
    }
    return {};
  }

  ~PrivateScheduler() {
    if (cupsd_.state() == QProcess::NotRunning) return;
    cupsd_.terminate();  // SIGTERM to the scheduler this test started, by its process id
    if (!cupsd_.waitForFinished(kCommandTimeoutMs)) {
      cupsd_.kill();
      cupsd_.waitForFinished(kCommandTimeoutMs);
    }
  }

  QString OutputPdf() const { return folder_.path() + "/out/print.pdf"; }

 private:
  bool Running() {
    const auto output = RunTool("lpstat", {"-r"});
    return output && output->contains("scheduler is running");
  }

  QTemporaryDir folder_{QDir::tempPath() + "/vortalis-cups-XXXXXX"};
  QString socket_;
  QProcess cupsd_;
};

// What the printer was sent, once it is there and has stopped growing, within the timeout.
QByteArray AwaitJob(const QString& output) {
  QElapsedTimer clock;
  clock.start();
  qint64 lastSize = -1;
  while (clock.elapsed() < kPdfTimeoutMs) {
    const qint64 size = QFileInfo(output).size();
    if (size > 0 && size == lastSize) {
      QFile file(output);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    lastSize = size;
    QTest::qWait(500);
  }
  return {};
}

// The PDF a job carries: the whole job, or what follows the printer's job-language header
// (PJL, which PDF printers take first) up to the document's last end-of-file mark.
QByteArray PdfOfJob(const QByteArray& job) {
  static const QByteArray kJobLanguage = "\x1b%-12345X@PJL";
  qsizetype start = 0;
  if (job.startsWith(kJobLanguage)) {
    start = job.indexOf("\n%PDF-");
    if (start < 0) return {};
    ++start;
  }
  if (!job.mid(start).startsWith("%PDF-")) return {};
  const qsizetype end = job.lastIndexOf("%%EOF");
  return end < start ? QByteArray() : job.mid(start, end + 5 - start);
}

class PrintCupsTest : public ::testing::Test {
 protected:
  // One scheduler for all the tests of a process: the CUPS library keeps the server it first
  // talked to.
  static void SetUpTestSuite() {
    EnsureApplication();
    scheduler_ = new PrivateScheduler;
    problem_ = scheduler_->Start();
  }
  static void TearDownTestSuite() {
    delete scheduler_;
    scheduler_ = nullptr;
  }

  void SetUp() override {
    if (!problem_.isEmpty()) GTEST_SKIP() << problem_.toStdString();
  }

  // Runs start-up on the design and clicks Print, with the real services: the PDF the printer
  // was sent, kept in the scratch folder, or nothing when none came. Nothing modal may wait for a
  // user: it is closed and counted.
  QString PrintDesign(App& app, const QByteArray& text) {
    QTimer watchdog;
    if (!ClickPrint(app, text, watchdog)) return {};
    const QByteArray pdf = PdfOfJob(AwaitJob(scheduler_->OutputPdf()));
    const QString printed = dir.filePath("printed.pdf");
    QFile out(printed);
    if (pdf.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size()) return {};
    return printed;
  }

  // Start-up on the design, then a click on Print; every message box shown is closed, and its
  // text kept, by the watchdog while it runs. False when the design could not be written.
  bool ClickPrint(App& app, const QByteArray& text, QTimer& watchdog) {
    if (!StartOn(app, text, watchdog)) return false;
    QTest::mouseClick(app.Status.PrintIt, Qt::LeftButton);
    return true;
  }

  // All of that but the click.
  bool StartOn(App& app, const QByteArray& text, QTimer& watchdog) {
    const QString design = dir.filePath("design.vtl");
    QFile file(design);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text);
    file.close();
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ++modalsClosed;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          messages << box->text();
          details << box->informativeText();
        }
        modal->close();
      }
    });
    watchdog.start(200);
    Main(app, design.toStdString());
    QFile::remove(scheduler_->OutputPdf());  // an earlier test's page
    return true;
  }

  QString PrinterOutput() const { return scheduler_->OutputPdf(); }

  QTemporaryDir dir;
  int modalsClosed = 0;
  QStringList messages, details;

 private:
  static inline PrivateScheduler* scheduler_ = nullptr;
  static inline QString problem_;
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

// The user's own default paper for the printer (lpoptions, kept in their home): with no print
// dialog, the printer's defaults are all the say they have, and the page is laid out for it.
// First of the tests: the printers' options are read once in a process.
TEST_F(PrintCupsTest, TheUsersDefaultPaperForThePrinterIsPrintedOn) {
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(RunTool("lpoptions", {"-p", "PDF", "-o", "PageSize=A5"}));
  QtServices services;
  App app(services);
  ConnectWindows(app);
  const QString pdf = PrintDesign(app, " 0             16711680 \r\n");
  RunTool("lpoptions", {"-p", "PDF", "-r", "PageSize"});  // as it was, for the next test
  EXPECT_EQ(modalsClosed, 0) << "printing showed a message";
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF came";
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
    GTEST_SKIP() << "pdftoppm is missing: the paper was not looked at";
  }
  const auto page = RenderFirstPage(pdf, dir.path());
  ASSERT_TRUE(page);
  // A5 is 148 by 210 mm, 419.53 by 595.28 points; A4 would be 595 by 842.
  const QSize a5(static_cast<int>(std::ceil(419.53 * kDpi / 72)),
                 static_cast<int>(std::ceil(595.28 * kDpi / 72)));
  EXPECT_LE(std::abs(page->image.width() - a5.width()), 1) << page->image.width() << " wide";
  EXPECT_LE(std::abs(page->image.height() - a5.height()), 1) << page->image.height() << " high";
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

  ASSERT_FALSE(pdf.isEmpty()) << "no PDF appeared as " << PrinterOutput().toStdString();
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
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF appeared as " << PrinterOutput().toStdString();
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

// A printer its administrator stopped from taking jobs ("cupsreject"): no page can come, and
// Print says so rather than end as if one went out.
TEST_F(PrintCupsTest, APrinterThatTakesNoJobsIsToldAsAFailedPrint) {
  ASSERT_TRUE(RunTool("/usr/sbin/cupsreject", {"PDF"}));
  QtServices services;
  App app(services);
  ConnectWindows(app);
  QTimer watchdog;
  ASSERT_TRUE(ClickPrint(app, kOneLine, watchdog));
  QTest::qWait(2000);  // time for a job to arrive, had one been taken
  const bool printed = QFileInfo::exists(PrinterOutput());
  ASSERT_TRUE(RunTool("/usr/sbin/cupsaccept", {"PDF"}));  // as it was, for the next test
  EXPECT_FALSE(printed);
  EXPECT_EQ(messages, QStringList{kPrintFailedText});
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizers reserve terabytes of address space
// 4096 points of 99 mirrored parts far apart: 811,008 strokes across the page, a print job of
// tens of megabytes.
QByteArray ManyLongStrokes() {
  QByteArray text = " 4096  0 \r\n";
  for (int i = 1; i <= 4096; ++i) {
    const int x = (i * 2654435761u) % 5600 - 2800, y = (i * 40503u) % 5600 - 2800;
    text += QByteArray::number(x) + " " + QByteArray::number(y) + " 99 " +
            QByteArray::number(0x203040 + 0x0B0503 * (i % 23)) + " 0 -1 \r\n";
  }
  return text;
}

// The memory runs out while the job is made: a failed print, told with the reason, and the
// program goes on; with the memory back, the next Print goes out.
TEST_F(PrintCupsTest, APrintThatRunsOutOfMemoryIsToldAndTheNextGoesOut) {
  QtServices services;
  App app(services);
  ConnectWindows(app);
  QTimer watchdog;
  ASSERT_TRUE(StartOn(app, ManyLongStrokes(), watchdog));
  ASSERT_EQ(app.store.CurrentPoint, 4096);
  // The job dropped leaves the empty file Qt had opened for it among the temporary files: in
  // this test's own folder, not the machine's.
  ASSERT_TRUE(QDir(dir.path()).mkdir("tmp"));
  const QByteArray temporaries = qgetenv("TMPDIR");
  qputenv("TMPDIR", dir.filePath("tmp").toLocal8Bit());
  EXPECT_FALSE(RanOutOfMemory(rlim_t{16} << 20, [&] {
    QTest::mouseClick(app.Status.PrintIt, Qt::LeftButton);
  })) << "running out of memory ended Print";
  if (temporaries.isNull()) {
    qunsetenv("TMPDIR");
  } else {
    qputenv("TMPDIR", temporaries);
  }
  EXPECT_EQ(messages, QStringList{kPrintFailedText});
  EXPECT_EQ(details, QStringList{kPrintNoMemoryDetail});
  QTest::qWait(1000);
  EXPECT_FALSE(QFileInfo::exists(PrinterOutput())) << "a job went out";

  messages.clear();
  QTest::mouseClick(app.Status.PrintIt, Qt::LeftButton);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(" ").toStdString();
  // A job this large reaches the printer's file in bursts: it is whole once it ends the PDF.
  QElapsedTimer clock;
  clock.start();
  QByteArray pdf;
  while (pdf.isEmpty() && clock.elapsed() < kPdfTimeoutMs) {
    QTest::qWait(500);
    QFile file(PrinterOutput());
    if (file.open(QIODevice::ReadOnly)) pdf = PdfOfJob(file.readAll());
  }
  EXPECT_FALSE(pdf.isEmpty()) << "no whole job came";
}
#endif

// Printers are set up but none is the default, as with printers found on the network: Print
// does not say there is no printer, but what is missing.
TEST_F(PrintCupsTest, PrintersWithoutADefaultAreToldSo) {
  ASSERT_TRUE(
      RunTool("/usr/sbin/lpadmin", {"-p", "Other", "-E", "-v", "file:///dev/null", "-P", kPpd}));
  ASSERT_TRUE(RunTool("/usr/sbin/lpadmin", {"-x", "PDF"}));
  QtServices services;
  App app(services);
  ConnectWindows(app);
  QTimer watchdog;
  ASSERT_TRUE(ClickPrint(app, kOneLine, watchdog));
  const bool noDefault = QPrinterInfo::defaultPrinter().isNull();
  // As it was, for the next test.
  RunTool("/usr/sbin/lpadmin", {"-x", "Other"});
  RunTool("/usr/sbin/lpadmin", {"-p", "PDF", "-E", "-v", "file://" + PrinterOutput(), "-P", kPpd});
  RunTool("/usr/sbin/lpadmin", {"-d", "PDF"});
  ASSERT_TRUE(noDefault);
  EXPECT_EQ(messages, QStringList{kNoDefaultPrinterText});
}

}  // namespace
}  // namespace vortalis
