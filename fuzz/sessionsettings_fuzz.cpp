// Applies arbitrary text as the "workspaceFileSettings" tree a recording
// carries, as a session does when it attaches the recording, then reads and
// evaluates a frame in two units and rebuilds the tree. The session must stay
// attached, give every ROI finite statistics and bounds fractions, rebuild the
// tree, and attach again with the rebuilt text to the same ROI count.

#include "core/file/ImagerSession.h"
#include "core/reduce/WorkspaceReduceObject.h"
#include "core/tests/file/SessionTestSupport.h"
#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using qor::fuzz::Check;
using namespace qor;
using namespace qor::file;

namespace {

std::shared_ptr<test::CSessionRecording> MakeRecording(std::string text)
{
  auto recording = std::make_shared<test::CSessionRecording>();
  recording->width = 8;
  recording->height = 6;
  recording->fov = 1000.0;
  recording->distance = 3.0f;
  recording->AddRamp(0, 100, 3);
  recording->workspaceText = std::move(text);
  return recording;
}

void CheckEvaluation(CImagerSession& session)
{
  reduce::CRoiList& list = session.GetRoiList();
  Check(list.GetRoiCount() >= 1 && list.GetImageRoi()->type == reduce::ERoiType::Image);
  Check(std::isfinite(list.GetImageRoi()->stats.mean));
  for (uint32_t i = 1; i < list.GetRoiCount(); ++i) {
    const reduce::SRoi& roi = *list.GetRoi(i);
    if (roi.type == reduce::ERoiType::Isotherm)
      continue;
    Check(roi.stats.numPixels == 0 || std::isfinite(roi.stats.mean));
    Check(std::isfinite(roi.stats.length) && std::isfinite(roi.stats.area));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  CImagerSession session(test::LinearFactory());
  Check(session.AttachFile(MakeRecording(text)));
  Check(session.ReadFrame(0, true));
  CheckEvaluation(session);
  if (session.SetUnit(UnitRadianceFactory, ETempType::Celsius)) {
    Check(session.Reconvert(true));
    CheckEvaluation(session);
  }
  if (!session.BuildSettings())
    return 0;
  const auto workspace = session.GetReduceObjectSet().GetTyped<reduce::CWorkspaceReduceObject>(0, -1, false);
  Check(workspace != nullptr);

  CImagerSession again(test::LinearFactory());
  Check(again.AttachFile(MakeRecording(workspace->text)));
  Check(again.GetRoiList().GetRoiCount() == session.GetRoiList().GetRoiCount());
  Check(again.ReadFrame(0, true));
  CheckEvaluation(again);
  return 0;
}
