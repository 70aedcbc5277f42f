// The whole program driven by a long, seeded run of random use: clicks on every button, drags
// and keys on the drawing window, its border dragged, colours, the parts bar, pieces inserted from
// good and damaged files at sizes typed or chosen, resizes, saves, loads and prints, each question
// and dialog answered at random, and now and then a crash. No step may crash or leave a table index
// out of range, the window must keep showing what a redraw of the design shows, a crash must lose
// nothing unsaved, and at the end the design's text must read back into the same text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/format/DesignText.h"
#include "document/Canvas.h"
#include "files/Recovery.h"
#include "tests/support/AppFixture.h"
#include "tests/support/DesignSamples.h"

namespace vortalis {
namespace {

// Where the store holds a number the commands and the renderer would take as an index outside
// the tables; empty when it holds none. Points and scales may be anything a file gives.
std::string BrokenInvariant(const DesignStore& s, bool composing) {
  if (s.CurrentPoint < 0 || s.CurrentPoint > s.HighestPoint || s.HighestPoint > kMaxPoint) {
    return "CurrentPoint " + std::to_string(s.CurrentPoint) + ", HighestPoint " +
           std::to_string(s.HighestPoint);
  }
  // Reading a file leaves LastLayer alone: the composite window sets it when it opens.
  if (s.CommittedLayers < 0 || s.CommittedLayers > kMaxLayer || s.LastLayer < 0 ||
      s.LastLayer > kMaxLayer || (composing && s.CommittedLayers > s.LastLayer)) {
    return "CommittedLayers " + std::to_string(s.CommittedLayers) + ", LastLayer " +
           std::to_string(s.LastLayer);
  }
  for (int layer = 0; layer <= kMaxLayer; ++layer) {
    const std::string where = "layer " + std::to_string(layer);
    const int count = s.LayerCount[layer];
    if (count < 0 || count > kMaxPoint) return where + ": count " + std::to_string(count);
    for (int point = 0; point <= kMaxPoint; ++point) {
      const int link = s.PointLink[layer][point];
      if (link < 0 || link > kMaxLayer) return where + ": a link to " + std::to_string(link);
    }
    if (layer == 0 || !s.LayerInUse(layer)) continue;
    if (s.LayerParent[layer] < 0 || s.LayerParent[layer] > kMaxLayer || s.LayerAnchor[layer] < 0 ||
        s.LayerAnchor[layer] > kMaxPoint) {
      return where + ": hung on point " + std::to_string(s.LayerAnchor[layer]) + " of layer " +
             std::to_string(s.LayerParent[layer]);
    }
  }
  return {};
}

class RandomUse : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    // Files a dialog may choose: demos, the sample design, damaged and empty files, a folder,
    // a name that does not exist, and names to save under.
    const QDir demos(VORTALIS_SOURCE_DIR "/examples");
    for (const QString& name : demos.entryList({"*.vtl"}, QDir::Files)) {
      ASSERT_TRUE(QFile::copy(demos.filePath(name), dir.filePath(name)));
    }
    WriteFile("sample.vtl", kSampleText);
    WriteFile("empty.vtl", "");
    WriteFile("cut.vtl", kSampleText.substr(0, kSampleText.size() / 2));
    WriteFile("garbage.vtl", "\x01\xff 9999999999 -1e40 nan\r\n 4 4 4\r\n");
    WriteFile("huge-count.vtl", " 4096 0 \r\n 1 1 1 1 0 -1 \r\n");
    QDir(dir.path()).mkdir("folder.vtl");
    for (const QString& name :
         QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
      choices.push_back(dir.filePath(name).toStdString());
    }
    choices.push_back(dir.filePath("missing.vtl").toStdString());
    choices.push_back(dir.filePath("saved.vtl").toStdString());
    choices.push_back(dir.filePath("picture.bmp").toStdString());
    choices.push_back(dir.filePath("no-folder/x.vtl").toStdString());
  }

  void WriteFile(const std::string& name, const std::string& text) {
    QFile file(dir.filePath(QString::fromStdString(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

  // A few answers for whatever the next step asks; those it leaves are dropped after it.
  void ScriptAnswers() {
    const MessageAnswer answers[] = {MessageAnswer::Ok, MessageAnswer::Yes, MessageAnswer::No,
                                     MessageAnswer::Cancel};
    for (int i = 0; i < 3; ++i) services.messageAnswers.push_back(answers[Pick(4)]);
    for (int i = 0; i < 3; ++i) {
      if (Pick(5) == 0) {
        services.dialogAnswers.push_back({});  // cancelled
      } else {
        services.dialogAnswers.push_back(Chosen(choices[Pick(static_cast<int>(choices.size()))]));
      }
    }
    scriptedDialogs.assign(services.dialogAnswers.begin(), services.dialogAnswers.end());
    const PrintResult prints[] = {PrintResult::Printed, PrintResult::NoPrinter,
                                  PrintResult::NoDefaultPrinter, PrintResult::Failed};
    services.printAnswer = prints[Pick(3)];
    services.modalActions.push_back([this](QWidget& window) {
      if (&window != &app->ResizeVtl) return;
      const char* sizes[] = {"379", "200", "1024", "0", "-5", "abc", "40000", "1"};
      app->ResizeVtl.VtlWidth->setText(sizes[Pick(8)]);
      app->ResizeVtl.VtlHeight->setText(sizes[Pick(8)]);
      Click(Pick(3) == 0 ? app->ResizeVtl.CancelResize : app->ResizeVtl.Apply);
    });
  }

  void DropAnswers() {
    const std::size_t usedDialogs = scriptedDialogs.size() - services.dialogAnswers.size();
    for (std::size_t i = 0; i < usedDialogs; ++i) {
      const std::string& name = scriptedDialogs[i].fileName;
      done += " [file " +
              (name.empty() ? std::string("cancelled") : name.substr(name.rfind('/') + 1)) + "]";
    }
    const std::size_t usedMessages = 3 - services.messageAnswers.size();
    if (usedMessages > 0) done += " [" + std::to_string(usedMessages) + " messages]";
    services.messageAnswers.clear();
    services.dialogAnswers.clear();
    services.modalActions.clear();
  }

  QPoint SomewhereOnCanvas() {
    // Mostly inside, sometimes just off the edges.
    const int w = app->Vtl.width(), h = app->Vtl.height();
    return QPoint(Pick(w + 40) - 20, Pick(h + 40) - 20);
  }

  void MouseStep() {
    const QPoint at = SomewhereOnCanvas();
    const int how = Pick(4);
    const char* kinds[] = {"a click", "a drag", "a right click", "a press held"};
    done = std::string(kinds[how]) + " on the drawing window";
    switch (how) {
      case 0:
        PlacePointAt(at.x(), at.y());
        break;
      case 1: {
        Press(at.x(), at.y());
        for (int i = Pick(4); i > 0; --i) {
          const QPoint to = SomewhereOnCanvas();
          Drag(to.x(), to.y());
        }
        const QPoint end = SomewhereOnCanvas();
        Release(end.x(), end.y());
        break;
      }
      case 2:
        RightClick(at);
        break;
      default:
        Press(at.x(), at.y());
        held = true;
        break;
    }
  }

  void RightClick(QPoint at) {
    Press(at.x(), at.y(), Qt::RightButton);
    Release(at.x(), at.y(), Qt::RightButton);
  }

  // While the left button is held on the drawing window the mouse belongs to it: the hand can
  // move, let go, press the other button or reach for a key, and nothing else.
  void HeldStep() {
    const QPoint at = SomewhereOnCanvas();
    switch (Pick(6)) {
      case 0:
      case 1:
        Drag(at.x(), at.y());
        done = "a move";
        break;
      case 2:
        RightClick(at);
        done = "a right click";
        break;
      case 3:
        KeyStep();
        break;
      default:
        Release(at.x(), at.y());
        held = false;
        done = "the release";
        break;
    }
    done += " with the left button held";
  }

  void KeyStep() {
    const Qt::Key keys[] = {Qt::Key_Left,  Qt::Key_Right,  Qt::Key_Up,    Qt::Key_Down,
                            Qt::Key_Space, Qt::Key_Z,      Qt::Key_Y,     Qt::Key_N,
                            Qt::Key_O,     Qt::Key_S,      Qt::Key_E,     Qt::Key_P,
                            Qt::Key_F1,    Qt::Key_Escape, Qt::Key_Return};
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier,
                                               Qt::ControlModifier,
                                               Qt::ControlModifier | Qt::ShiftModifier};
    QWidget* targets[] = {&app->Vtl, &app->Colors, &app->Status, &app->Compost};
    QWidget* target = targets[Pick(4)];
    const Qt::Key key = keys[Pick(15)];
    const Qt::KeyboardModifiers modifier = modifiers[Pick(4)];
    done = QKeySequence(key | modifier).toString().toStdString() + " on " +
           target->objectName().toStdString();
    if (target->isVisible()) QTest::keyClick(target, key, modifier);
  }

  // Only what the user can reach: a click on a control of a hidden window is not one.
  void ClickIfShown(QWidget* control) {
    done = "a click on " + control->objectName().toStdString();
    if (control->isVisible()) Click(control);
  }

  void PanelStep() {
    StatusWindow& s = app->Status;
    // The steps that start afresh are rare, so that designs grow long enough to matter.
    if (Pick(10) == 0) {
      QWidget* resets[] = {s.ClearIt, s.LoadIt, s.UndoAll};
      ClickIfShown(resets[Pick(3)]);
      return;
    }
    QWidget* controls[] = {s.Composite, s.UndoIt,     s.Redo,       s.RedoAll,
                           s.Save,      s.ConnectYes, s.ConnectNo,  s.RegularStyle,
                           s.Swastika,  s.Break,      s.SaveBitMap, s.PrintIt,
                           s.ResizeIt,  s.Background, s.Help,       s.AboutIt};
    ClickIfShown(controls[Pick(16)]);
  }

  void CompositeStep() {
    CompostWindow& c = app->Compost;
    const int choice = Pick(6);
    switch (choice) {
      case 0:
        ClickIfShown(c.LoadItComp);
        break;
      case 1:
        ClickIfShown(c.RedoComp);
        break;
      case 2:
        c.SizeBar->setValue(c.SizeBar->minimum() +
                            Pick(c.SizeBar->maximum() - c.SizeBar->minimum() + 1));
        done = "the size bar at " + std::to_string(c.SizeBar->value());
        break;
      case 3:
        ClickIfShown(c.OK);
        break;
      case 4: {
        // The size typed into its box, as the user may: tiny, huge, negative, not a number.
        const char* sizes[] = {"0.5", "2", "1e30", "-2", "0", "nan", "99999", ".0001", "abc", ""};
        const char* size = sizes[Pick(10)];
        c.ShowSize->selectAll();
        QTest::keyClicks(c.ShowSize, size);
        done = std::string("the size \"") + size + "\" typed";
        break;
      }
      default:
        ClickIfShown(c.CancelComp);
        break;
    }
  }

  void Step() {
    ScriptAnswers();
    if (held) {
      HeldStep();
    } else if (CompostVisible(*app) && Pick(2) == 0) {
      CompositeStep();
    } else {
      switch (Pick(13)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
          MouseStep();
          break;
        case 5:
          KeyStep();
          break;
        case 6:
        case 7:
          PanelStep();
          break;
        case 8:
          if (app->Status.Repeats->isVisible()) app->Status.Repeats->setValue(1 + Pick(99));
          done = "the parts bar moved";
          break;
        case 9:
          QTest::mouseClick(&app->Colors, Qt::LeftButton, Qt::NoModifier,
                            QPoint(Pick(app->Colors.width()), Pick(app->Colors.height())));
          done = "a click on a colour";
          break;
        case 10: {
          // The window's border dragged: any size from a sliver to larger than the dialog's.
          const int sizes[] = {1, 7, 100, 379, 512, 640, 1023, 1200};
          app->Vtl.resize(sizes[Pick(8)] + Pick(3), sizes[Pick(8)] + Pick(3));
          done = "the drawing window's border dragged";
          break;
        }
        default:
          ClickIfShown(app->Status.Composite);
          break;
      }
    }
    QApplication::processEvents();
    DropAnswers();
  }

  // The whole design drawn again, as Undo and Redo draw it, leaving the design's saved state as
  // it was. False when the drawing was cut short by the stroke budget.
  bool Redraw() {
    const bool modified = store().Modified;
    const std::size_t messages = services.messages.size();
    RedrawTo(*app, store().CurrentPoint);
    store().Modified = modified;
    return services.messages.size() == messages;
  }

  // The program ends without a word, as a crash or a kill ends it, and starts again: what was
  // unsaved is offered back, and taken, whole and with its names; with nothing unsaved nothing
  // is offered.
  void CrashAndRecover(int step) {
    SCOPED_TRACE("a crash after step " + std::to_string(step));
    const bool unsaved = store().Modified;
    const std::string text = WriteDesignText(store());
    const std::string loadPath = store().LoadPath, savePath = store().SavePath;
    const std::string title = store().DesignTitle;
    app.reset();  // no clean exit: this copy's recovery file stays behind
    services = ScriptedServices();
    services.messageAnswers.push_back(MessageAnswer::Yes);
    Start("");
    const auto offers =
        std::count_if(services.messages.begin(), services.messages.end(),
                      [](const RecordedMessage& m) { return m.text == kRecoveryQuestion; });
    ASSERT_EQ(offers, unsaved ? 1 : 0);
    if (!unsaved) return;
    EXPECT_EQ(WriteDesignText(store()), text);
    EXPECT_TRUE(store().Modified);
    // A name relative to the folder the program ran in comes back whole, naming the same file.
    const auto whole = [](const std::string& path) {
      if (path.empty() || path == kUntitled) return path;
      return QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath())
          .toStdString();
    };
    EXPECT_EQ(store().LoadPath, whole(loadPath));
    EXPECT_EQ(store().SavePath, whole(savePath));
    EXPECT_EQ(store().DesignTitle, title);
    services.messages.clear();
  }

  QTemporaryDir dir;
  std::string done;           // what the last step did, for a failure's message
  std::string sinceCompared;  // what the steps since the last comparison of pictures did
  std::vector<FileDialogResult> scriptedDialogs;
  bool held = false;  // the left button is down on the drawing window
  std::vector<std::string> choices;
  std::mt19937 random;
};

// Longer and other runs for a soak: VORTALIS_RANDOM_USE_STEPS=20000 VORTALIS_RANDOM_USE_SEED=7.
int FromEnvironment(const char* name, int otherwise) {
  const char* asked = std::getenv(name);
  return asked ? std::max(1, std::atoi(asked)) : otherwise;
}

TEST_F(RandomUse, NoStepLeavesADesignTheProgramCannotDrawOrSave) {
  const auto first = static_cast<unsigned>(FromEnvironment("VORTALIS_RANDOM_USE_SEED", 1));
  for (unsigned seed = first; seed < first + 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    random.seed(seed);
    if (app) RemoveRecovery(*app);
    app.reset();
    services = ScriptedServices();
    held = false;
    sinceCompared.clear();
    Start("");
    const int steps = FromEnvironment("VORTALIS_RANDOM_USE_STEPS", 1000);
    for (int step = 0; step < steps; ++step) {
      const bool composing = CompostVisible(*app);
      Step();
      sinceCompared += (sinceCompared.empty() ? "" : "; ") + done;
      const std::string broken = BrokenInvariant(store(), CompostVisible(*app));
      ASSERT_EQ(broken, "") << "after step " << step << ": " << done;
      if (step % 250 == 249 && !held && !store().Placing && !CompostVisible(*app)) {
        CrashAndRecover(step);
        if (HasFatalFailure()) return;
        sinceCompared.clear();
      } else if (composing && !CompostVisible(*app)) {
        // Composite mode draws pieces over the picture and may leave it behind the design
        // until the next redraw: start the comparison afresh from one.
        Redraw();
        sinceCompared.clear();
      } else if (step % 5 == 0 && !held && !store().Placing && !CompostVisible(*app) &&
                 app->Vtl.HasPictureForItsSize()) {
        const QImage shown = app->Vtl.Picture();
        // A redraw cut short by the stroke budget may rightly draw less than the steps did.
        if (Redraw()) {
          EXPECT_TRUE(shown == app->Vtl.Picture())
              << "by step " << step << ", after: " << sinceCompared;
        }
        sinceCompared.clear();
      }
    }
    // Whatever state the run ended in, the design's text reads back into the same text.
    if (held) Release(10, 10);
    if (CompostVisible(*app)) Click(app->Compost.CancelComp);
    QApplication::processEvents();
    const std::string saved = WriteDesignText(store());
    auto reread = NewStore();
    ASSERT_TRUE(ReadDesignText(saved, *reread).ok);
    EXPECT_EQ(WriteDesignText(*reread), saved);
  }
  if (app) RemoveRecovery(*app);
}

}  // namespace
}  // namespace vortalis
