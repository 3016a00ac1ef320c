// The pair sample in the window, as a new user reaches the fusion tools:
// the package chosen in the menu's open dialog opens as a pair, its fusion
// button opens the fusion tools, the time alignment wizard finds the
// visible recording late by its frame offset through the lamp that both
// cameras see go on, and the image alignment wizard's features match the
// two pictures at the known offset and scale.

#include "PackagedRecording.h"
#include "app/backend/Backend.h"
#include "app/containers/Frame.h"
#include "app/containers/Tab.h"
#include "app/containers/WindowModel.h"
#include "app/modules/ImageryViewModuleModel.h"
#include "app/samples/SampleRecordings.h"
#include "app/tests/WindowTestSupport.h"
#include "app/tests/containers/ContainerTestSupport.h"
#include "qorir/alignment/AlignmentModel.h"
#include "qorir/alignment/TimeAlignmentModel.h"
#include "qorir/player/DocumentModel.h"
#include "qorir/player/FilePlayerModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace {

using qor::ir::AlignmentModel;
using qor::ir::DocumentModel;
using qor::ir::TimeAlignmentModel;
using qor::samples::SPairSpec;

constexpr uint32_t kFrames = 12;

// The first item of that object name below the root (itself included)
// that is shown, or null.
QQuickItem* Shown(QQuickItem* root, const char* name)
{
  if (!root)
    return nullptr;
  if (root->isVisible() && root->objectName() == QLatin1String(name))
    return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = Shown(child, name))
      return found;
  return nullptr;
}

// The first shown item below the root whose text is that.
QQuickItem* WithText(QQuickItem* root, const QString& text)
{
  if (!root || !root->isVisible())
    return nullptr;
  if (root->property("text").toString() == text)
    return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = WithText(child, text))
      return found;
  return nullptr;
}

QQuickItem* ContentOf(QObject* popup)
{
  return popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
}

// A click in the middle of the item, delivered to the window that holds it,
// the pointer moved there first as a hand moves it.
bool Click(QQuickItem* item)
{
  if (!item || !item->isVisible() || !item->isEnabled() || !item->window())
    return false;
  const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
  QTest::mouseMove(item->window(), at);
  QTest::mouseClick(item->window(), Qt::LeftButton, {}, at);
  return true;
}

bool WaitOpened(QObject* popup, bool opened)
{
  return popup &&
         QTest::qWaitFor([&] { return popup->property(opened ? "opened" : "visible").toBool() == opened; }, 10000);
}

// The grey of the picture at the point (infrared or visible pixels), -1
// outside it.
int GreyAt(const QImage& image, double x, double y)
{
  const QPoint at{int(x), int(y)};
  return image.rect().contains(at) ? qGray(image.pixel(at)) : -1;
}

// The item's rectangle in its window.
QRectF SceneRect(const QQuickItem* item)
{
  return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
}

// The window's picture, written as PNG to the build's artifacts folder
// (the program lives in <build>/app/tests).
QImage Picture(QQuickWindow* window, const QString& name)
{
  window->requestUpdate();
  const QImage image = window->grabWindow();
  const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../../artifacts/samples"));
  EXPECT_TRUE(folder.mkpath(QStringLiteral(".")) && image.save(folder.filePath(name), "PNG")) << name.toStdString();
  return image;
}

// How many greys the picture shows inside the rectangle.
int Greys(const QImage& image, const QRect& rect)
{
  std::set<int> greys;
  const QRect inside = rect.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); y += 2)
    for (int x = inside.left(); x <= inside.right(); x += 2)
      greys.insert(qGray(image.pixel(x, y)));
  return int(greys.size());
}

// The grey the picture shows where the alignment view draws that pixel of
// its image, -1 outside it.
int GreyOnScreen(const QImage& shot, QQuickItem* view, QPointF source)
{
  QPointF item;
  if (!view || !QMetaObject::invokeMethod(view, "mapFromSource", Q_RETURN_ARG(QPointF, item), Q_ARG(QPointF, source)))
    return -1;
  const QPoint at = view->mapToScene(item).toPoint();
  return shot.rect().contains(at) ? qGray(shot.pixel(at)) : -1;
}

class SamplePairWindowTest : public BackendFixture
{
protected:
  static void SetUpTestSuite()
  {
    s_folder = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(s_folder->isValid());
    // The window's file browser shows the Documents folder of the home:
    // the suite's own, so that the shown window reads nothing of the
    // user's.
    s_home = qgetenv("HOME");
    ASSERT_TRUE(QDir(s_folder->path()).mkpath(QStringLiteral("home/Documents")));
    qputenv("HOME", QFile::encodeName(s_folder->filePath(QStringLiteral("home"))));
    const SProgramRun run = RunProgram(QStringLiteral(QOR_SAMPLES_PATH),
                                       {s_folder->path(), QStringLiteral("--frames"), QString::number(kFrames),
                                        QStringLiteral("--only"), QStringLiteral("pair")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  }
  static void TearDownTestSuite()
  {
    qputenv("HOME", s_home);
    s_folder.reset();
  }

  void SetUp() override
  {
    BackendFixture::SetUp();
    m_view = m_backend->windows()->at(0)->windowView();
    ASSERT_NE(m_view, nullptr);
    m_view->resize(1400, 900);
    m_view->show();
    m_view->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view));
  }

  void TearDown() override
  {
    for (QQuickWindow* wizard : m_wizards)
      if (wizard && wizard->isVisible())
        QMetaObject::invokeMethod(wizard, "close");
    BackendFixture::TearDown();
  }

  static SPairSpec Spec()
  {
    SPairSpec spec;
    spec.frames = kFrames;
    return spec;
  }

  // The package chosen in the menu's Open File... dialog; the image view
  // that shows it as a pair, its playing stopped and its alignment
  // question declined.
  ImageryViewModuleModel* OpenFromTheMenu()
  {
    const QString url = QUrl::fromLocalFile(s_folder->filePath(QStringLiteral("sample-pair.obx"))).toString();
    EXPECT_TRUE(Click(Shown(m_view->contentItem(), "hamburgerButton")));
    QQuickItem* open = nullptr;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (open = Shown(m_view->contentItem(), "openFileButton")) != nullptr; }, 5000));
    EXPECT_TRUE(Click(open));
    if (!QTest::qWaitFor([&] { return AcceptShownFileDialog(url); }, 5000)) {
      ADD_FAILURE() << "the menu's Open File... showed no open dialog";
      return nullptr;
    }
    ImageryViewModuleModel* module = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          WindowModel* window = m_backend->windows()->at(0);
          Tab* tab = window->tabs()->size() > 0 ? window->tabs()->at(window->selectedTabIndex()) : nullptr;
          for (int f = 0; tab && f < tab->frames()->size(); ++f)
            if (auto* view = qobject_cast<ImageryViewModuleModel*>(tab->frames()->at(f)->selectedModule()))
              if (DocumentModel* document = view->documentModel(); document && document->isDual() && view->view() &&
                                                                   document->filePlayer()->opened() &&
                                                                   !document->image().isNull())
                module = view;
          return module != nullptr;
        },
        30000);
    if (!shown) {
      ADD_FAILURE() << "the package did not open as a pair";
      return nullptr;
    }
    // A new pair asks to be aligned: declined, as the fusion tools are
    // what this drive goes through.
    QObject* question = m_view->findChild<QObject*>(QStringLiteral("confirmationPromiseDialog"));
    EXPECT_TRUE(WaitOpened(question, true)) << "the pair did not ask to be aligned";
    QQuickItem* footer = question ? question->property("footer").value<QQuickItem*>() : nullptr;
    EXPECT_TRUE(Click(WithText(footer, QStringLiteral("Don't Align"))));
    EXPECT_TRUE(WaitOpened(question, false));
    DocumentModel* document = module->documentModel();
    EXPECT_TRUE(Click(Shown(module->view(), "stopButton")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return document->filePlayer()->playSpeed() == 0; }, 5000));
    return module;
  }

  // The fusion tools of the view, opened by its fusion button: the movable
  // button of the analysis row that carries the fusion state.
  QObject* OpenFusionTools(ImageryViewModuleModel* module)
  {
    QQuickItem* fusion = nullptr;
    const auto shown = [&] {
      QQuickItem* row = Shown(module->view(), "perceptionButtonsRowLayout");
      for (QQuickItem* child : row ? row->childItems() : QList<QQuickItem*>())
        if (child->isVisible() && child->property("hasStaticBlixVisibleFile").isValid())
          fusion = child;
      return fusion != nullptr;
    };
    if (!QTest::qWaitFor(shown, 10000) || !Click(fusion)) {
      ADD_FAILURE() << "the pair's view shows no fusion button";
      return nullptr;
    }
    // Made by their loader after the view, or by the click that asks for
    // them.
    QObject* tools = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              tools = module->view()->findChild<QObject*>(QStringLiteral("blixActionsPopup"));
              return tools && tools->property("opened").toBool();
            },
            10000)) {
      ADD_FAILURE() << "the fusion button did not open the fusion tools";
      return nullptr;
    }
    return tools;
  }

  // The wizard window the row of the fusion tools opens, waited until it is
  // shown.
  QQuickWindow* OpenWizard(QObject* tools, const char* row, const char* window)
  {
    QQuickItem* button = Shown(ContentOf(tools), row);
    EXPECT_TRUE(button && button->isEnabled()) << row << " cannot be chosen";
    if (!Click(button))
      return nullptr;
    QQuickWindow* wizard = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              wizard = qobject_cast<QQuickWindow*>(tools->property(window).value<QObject*>());
              return wizard && wizard->isExposed();
            },
            10000)) {
      ADD_FAILURE() << row << " showed no wizard";
      return nullptr;
    }
    m_wizards.push_back(wizard);
    wizard->requestActivate();
    (void)QTest::qWaitFor([&] { return wizard->isActive(); }, 3000);
    return wizard;
  }

  static std::unique_ptr<QTemporaryDir> s_folder;
  static QByteArray s_home;
  QQuickWindow* m_view = nullptr;
  std::vector<QPointer<QQuickWindow>> m_wizards;
};

std::unique_ptr<QTemporaryDir> SamplePairWindowTest::s_folder;
QByteArray SamplePairWindowTest::s_home;

TEST_F(SamplePairWindowTest, TheTimeWizardFindsTheVisibleRecordingLateByTheLampThatGoesOn)
{
  const SPairSpec spec = Spec();
  ImageryViewModuleModel* module = OpenFromTheMenu();
  ASSERT_NE(module, nullptr);
  DocumentModel* document = module->documentModel();
  EXPECT_TRUE(document->canTimeAlign());
  EXPECT_TRUE(document->canImageAlign());
  QObject* tools = OpenFusionTools(module);
  ASSERT_NE(tools, nullptr);
  EXPECT_TRUE(Shown(ContentOf(tools), "imageAlignmentButton") != nullptr);
  // The pair's picture, and the fusion tools inside the window over it.
  const QImage opened = Picture(m_view, QStringLiteral("sample-pair-fusion-tools.png"));
  const QRectF popup = SceneRect(ContentOf(tools));
  EXPECT_TRUE(QRectF(0, 0, m_view->width(), m_view->height()).contains(popup))
      << "the fusion tools reach past the window";
  EXPECT_GT(Greys(opened, SceneRect(Shown(module->view(), "imageryView")).toRect()), 40)
      << "the pair's picture shows no wall";
  QQuickWindow* wizard = OpenWizard(tools, "timeAlignmentButton", "timeAlignmentWindow");
  ASSERT_NE(wizard, nullptr);
  TimeAlignmentModel* model = document->timeAlignment();
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->started() && !model->busy(); }, 20000));
  EXPECT_EQ(model->irNumFrames(), kFrames);
  EXPECT_EQ(model->visNumFrames(), kFrames + spec.visibleLate);
  ASSERT_TRUE(Click(Shown(wizard->contentItem(), "nextButton")));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return model->step() == TimeAlignmentModel::STEP_ALIGN_MANUAL && !model->busy(); }, 10000));

  // Each pane stepped by its own buttons, a frame at a time, until its
  // picture shows the lamp lit.
  const qor::samples::SPairRect lamp = qor::samples::PairLamp(spec);
  const double lx = (lamp.left + lamp.right) / 2, ly = (lamp.top + lamp.bottom) / 2;
  const auto step = [&](bool infrared, int direction) {
    QQuickItem* row = Shown(wizard->contentItem(), infrared ? "irStepRow" : "visStepRow");
    qor::ir::TimeAlignmentFrameInfoModel* info = infrared ? model->irFrameInfo() : model->visFrameInfo();
    const quint64 target = info->frameNumber() + direction;
    return Click(Shown(row, direction > 0 ? "stepForwardButton" : "stepBackButton")) &&
           QTest::qWaitFor([&] { return info->frameNumber() == target; }, 10000);
  };
  const auto lampGrey = [&](bool infrared) {
    return infrared ? GreyAt(model->irImage(), lx, ly)
                    : GreyAt(model->visImage(), spec.scale * lx + spec.offsetX, spec.scale * ly + spec.offsetY);
  };
  for (bool infrared : {true, false}) {
    qor::ir::TimeAlignmentFrameInfoModel* info = infrared ? model->irFrameInfo() : model->visFrameInfo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(infrared ? model->irImage() : model->visImage()).isNull(); }, 10000));
    while (info->frameNumber() > 0)
      ASSERT_TRUE(step(infrared, -1)) << "a step back of " << (infrared ? "the infrared" : "the visible") << " pane";
    const int off = lampGrey(infrared);
    ASSERT_GE(off, 0);
    while (lampGrey(infrared) - off < 100 &&
           info->frameNumber() + 1 < (infrared ? kFrames : kFrames + spec.visibleLate))
      ASSERT_TRUE(step(infrared, 1));
    EXPECT_GE(lampGrey(infrared) - off, 100) << (infrared ? "the infrared" : "the visible") << " lamp never went on";
  }
  EXPECT_EQ(model->irFrameInfo()->frameNumber(), qor::samples::PairLampOnFrame(spec));
  EXPECT_EQ(model->visFrameInfo()->frameNumber(), qor::samples::PairLampOnFrame(spec) + spec.visibleLate);
  // Both panes draw the lamp lit, the lightest of what they show.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard));
  const QImage panes = Picture(wizard, QStringLiteral("sample-pair-time-alignment.png"));
  const int irLamp = GreyOnScreen(panes, Shown(wizard->contentItem(), "irImageView"), QPointF(lx, ly));
  const int visibleLamp = GreyOnScreen(panes, Shown(wizard->contentItem(), "visImageView"),
                                       QPointF(spec.scale * lx + spec.offsetX, spec.scale * ly + spec.offsetY));
  EXPECT_GT(irLamp, 180);
  EXPECT_GT(visibleLamp, 230);

  // Set Offset takes the two frames shown: the frame offset, and the 40 ms
  // by which the visible camera stamps the same moment later.
  ASSERT_TRUE(Click(Shown(wizard->contentItem(), "setOffsetButton")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->tlFrameOffsetValid(); }, 5000));
  EXPECT_EQ(model->tlFrameOffset(), qint64(spec.visibleLate));
  EXPECT_TRUE(model->pcTimeOffsetValid());
  EXPECT_NEAR(model->pcTimeOffset(), spec.visibleStampLagMs * 1000.0, 1.0);
  EXPECT_TRUE(Click(Shown(wizard->contentItem(), "cancelButton")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !wizard->isVisible(); }, 5000));
}

TEST_F(SamplePairWindowTest, TheImageWizardsFeaturesMatchThePicturesAtTheKnownOffsetAndScale)
{
  const SPairSpec spec = Spec();
  ImageryViewModuleModel* module = OpenFromTheMenu();
  ASSERT_NE(module, nullptr);
  DocumentModel* document = module->documentModel();
  QObject* tools = OpenFusionTools(module);
  ASSERT_NE(tools, nullptr);
  QQuickWindow* wizard = OpenWizard(tools, "imageAlignmentButton", "imageAlignmentWindow");
  ASSERT_NE(wizard, nullptr);
  AlignmentModel* model = document->alignment();
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->started() && !model->busy(); }, 20000));
  ASSERT_EQ(model->step(), AlignmentModel::STEP_ALIGN_METHOD);
  // The features are offered in the manufacturing mode, its shortcut typed
  // in the wizard.
  QTest::keyClick(wizard, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->mfgMode(); }, 3000));
  QQuickItem* features = nullptr;
  // Laid out once shown: the choice stands under the heading.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        features = Shown(wizard->contentItem(), "featuresRadio");
        return features && features->y() > 0 && features->height() > 0;
      },
      5000));
  ASSERT_TRUE(Click(features));
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->method() == AlignmentModel::ALIGN_FEATURES; }, 3000));
  ASSERT_TRUE(Click(Shown(wizard->contentItem(), "nextFinishButton")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->step() == AlignmentModel::STEP_ALIGN && !model->busy(); }, 20000));
  QQuickItem* calculate = nullptr;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return (calculate = Shown(wizard->contentItem(), "calculateButton")) != nullptr; }, 3000));
  QSignalSpy busy(model, &AlignmentModel::busyChanged);
  ASSERT_TRUE(Click(calculate));
  // Busy while the features are found and matched, then done.
  ASSERT_TRUE(QTest::qWaitFor([&] { return busy.count() >= 2 && !model->busy(); }, 60000));
  ASSERT_TRUE(model->hasAlignment()) << "the features found no alignment";

  // The infrared picture's place in the visible one, as the wizard
  // recommends the visible window: where the cameras' geometry puts it, to
  // the few pixels a fit and its snapping to whole pixels leave.
  const QRect window = model->autoVisWindow();
  EXPECT_FALSE(model->incompleteOverlap());
  EXPECT_NEAR(window.left(), spec.offsetX, 4.0);
  EXPECT_NEAR(window.top(), spec.offsetY, 4.0);
  EXPECT_NEAR(window.x() + window.width(), spec.offsetX + spec.scale * spec.irWidth, 4.0);
  EXPECT_NEAR(window.y() + window.height(), spec.offsetY + spec.scale * spec.irHeight, 4.0);
  // Most matched pairs lie where the geometry puts them (a pixel centre x
  // of the infrared picture at scale * (x + 0.5) + offset - 0.5); the
  // others are the ball, which the two pictures show at other moments.
  const QList<QPointF> ir = model->irPoints();
  const QList<QPointF> visible = model->visiblePoints();
  ASSERT_EQ(ir.size(), visible.size());
  ASSERT_GE(ir.size(), 20);
  std::vector<double> errors;
  for (qsizetype i = 0; i < ir.size(); ++i) {
    const QPointF expected(spec.scale * (ir[i].x() + 0.5) + spec.offsetX - 0.5,
                           spec.scale * (ir[i].y() + 0.5) + spec.offsetY - 0.5);
    errors.push_back(std::hypot(visible[i].x() - expected.x(), visible[i].y() - expected.y()));
  }
  std::sort(errors.begin(), errors.end());
  EXPECT_LT(errors[errors.size() * 3 / 4], 1.5) << "a quarter of the pairs or more are off";
  EXPECT_TRUE(Click(Shown(wizard->contentItem(), "cancelButton")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !wizard->isVisible(); }, 5000));
}

} // namespace
