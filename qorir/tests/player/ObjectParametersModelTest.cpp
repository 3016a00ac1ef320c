// The object-parameters model of a document whose worker runs on its own
// thread and logs the requests it runs: edits with override on and off, the
// humidity and transmission rules, refused values, and the worker's reports
// (replayed by emitting its signals on the test thread) with their signal
// order. The requests are seen twice: the record each one carries (through
// the model's request hook, which forwards them) and the events the worker
// ran.

#include "qorir/player/ObjectParametersModel.h"

#include "qorir/tests/player/DocumentModelFixture.h"
#include "qorir/tests/player/SignalLog.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace qor::ir {
namespace {

using Parameters = ObjectParametersModel::Parameters;
using test::SignalLog;

// The one event type expected for both kinds of request, a record and the return to the
// recording's values. Only the hook's record tells the two apart.
constexpr int kRequest = DocumentModelWorker::kTypeRequest;

class ObjectParametersModelTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Has to come before the hook is set: Sent() expects one worker event for each record in the
    // list, and the start-up events have no record.
    h.Posted(); // the document's own start-up requests
    // The hook notes each request and hands it on, so the worker still runs it. A null pointer
    // means back to the recording's values and is kept as nullopt. A record is copied, so later
    // edits cannot alter what was noted.
    model().setRequestHook([this](const Parameters* parameters) {
      sent.push_back(parameters != nullptr ? std::optional<Parameters>(*parameters) : std::nullopt);
      if (parameters != nullptr)
        h.worker()->SetObjectParameters(*parameters);
      else
        h.worker()->DefaultObjectParameters();
    });
  }

  ObjectParametersModel& model() { return *h.document->objectParameters(); }

  // What the worker reports after rendering a frame.
  void Report(const Parameters& parameters) { Q_EMIT h.worker()->updateImageObjectParameters(parameters); }

  // The records sent since the last call (nullopt: back to the recording's
  // values), checked against the events the worker ran.
  std::vector<std::optional<Parameters>> Sent()
  {
    std::vector<std::optional<Parameters>> taken;
    // The swap leaves the member empty for the next call. Both sides must agree in number: three
    // records demand exactly three request events from the worker.
    taken.swap(sent);
    EXPECT_EQ(h.Posted(), std::vector<int>(taken.size(), kRequest));
    return taken;
  }

  qor::test::CDocumentHarness h;
  std::vector<std::optional<Parameters>> sent;
};

// A requested transmission of 0 stands for automatic, so the mode reads as enabled although no one
// switched it on. The transmission used is a value of its own and starts at 1.
TEST_F(ObjectParametersModelTest, StartsWithTheRecordsDefaults)
{
  const ObjectParametersModel& m = model();
  EXPECT_FALSE(m.override());
  EXPECT_FLOAT_EQ(m.emissivity(), 1.0f);
  EXPECT_FLOAT_EQ(m.distance(), 2.0f);
  for (float t : {m.reflectedTemp(), m.atmosphereTemp(), m.externalOpticsTemp()})
    EXPECT_FLOAT_EQ(t, 293.15f);
  EXPECT_FLOAT_EQ(m.externalOpticsTransmission(), 1.0f);
  EXPECT_FLOAT_EQ(m.atmosphericTransmission(), 0.0f);
  EXPECT_TRUE(m.autoAtmosphericTransmissionEnabled());
  EXPECT_FLOAT_EQ(m.atmosphericTransmissionUsed(), 1.0f);
  EXPECT_FLOAT_EQ(m.relativeHumidity(), 0.3f);
  for (bool editable : {m.emissivityEditable(), m.distanceEditable(), m.reflectedTempEditable(),
                        m.atmosphereTempEditable(), m.externalOpticsTempEditable(),
                        m.externalOpticsTransmissionEditable(), m.atmosphericTransmissionEditable(),
                        m.relativeHumidityEditable()})
    EXPECT_TRUE(editable);
  EXPECT_TRUE(m.autoAtmosphericTransmissionAvailable());
}

TEST_F(ObjectParametersModelTest, EditsNeedTheOverride)
{
  SignalLog log(&model());
  // With override off, each setter must return without a new value, a signal or a request.
  model().setEmissivity(0.5f);
  model().setDistance(10.0f);
  model().setRelativeHumidity(0.9f);
  model().setAtmosphericTransmission(0.7f);
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_FLOAT_EQ(model().emissivity(), 1.0f);

  // Switching the override on sends the present record at once, before any edit.
  model().setOverride(true);
  EXPECT_EQ(log.take(), (QStringList{"overrideChanged"}));
  auto requests = Sent();
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_TRUE(requests[0].has_value());
  EXPECT_FLOAT_EQ(requests[0]->emissivity, 1.0f);
  EXPECT_FALSE(requests[0]->override); // the record's own byte travels unchanged

  model().setEmissivity(0.5f);
  model().setEmissivity(0.5f); // the same value: no signal, still sent
  model().setDistance(12.5f);
  EXPECT_EQ(log.take(), (QStringList{"emissivityChanged", "distanceChanged"}));
  requests = Sent();
  // Each request carries the whole record, not just the edited field: the third has the distance
  // 12.5 and still the emissivity 0.5 set before it. The second comes from setting the same
  // emissivity again.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_FLOAT_EQ(requests[1]->emissivity, 0.5f);
  EXPECT_FLOAT_EQ(requests[2]->distance, 12.5f);
  EXPECT_FLOAT_EQ(requests[2]->emissivity, 0.5f);

  model().setOverride(true); // unchanged: nothing
  model().setOverride(false);
  EXPECT_EQ(log.take(), (QStringList{"overrideChanged"}));
  requests = Sent();
  ASSERT_EQ(requests.size(), 1u);
  // Switching off sends no record but the request for the recording's own values.
  EXPECT_FALSE(requests[0].has_value());
}

TEST_F(ObjectParametersModelTest, ClampsHumidityAndRefusesValuesThatAreNotFinite)
{
  model().setOverride(true);
  // Takes the request that the override sent, so that the counts below hold the edits alone.
  Sent();
  SignalLog log(&model());
  // Values outside 0 to 1 are moved to the nearer end and still sent: 1.5 becomes 1, -0.2 becomes
  // 0.
  model().setRelativeHumidity(1.5f);
  EXPECT_FLOAT_EQ(model().relativeHumidity(), 1.0f);
  model().setRelativeHumidity(-0.2f);
  EXPECT_FLOAT_EQ(model().relativeHumidity(), 0.0f);
  EXPECT_EQ(log.take(), (QStringList{"relativeHumidityChanged", "relativeHumidityChanged"}));
  EXPECT_EQ(Sent().size(), 2u);

  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The check for finite values must come before the clamping. Clamped first, infinity would
  // become a valid humidity of 1 and be sent; here the 0 set before must stay. NaN would also
  // differ from itself at each later comparison.
  for (float bad : {kNaN, kInf, -kInf}) {
    model().setEmissivity(bad);
    model().setDistance(bad);
    model().setReflectedTemp(bad);
    model().setAtmosphereTemp(bad);
    model().setExternalOpticsTemp(bad);
    model().setExternalOpticsTransmission(bad);
    model().setAtmosphericTransmission(bad);
    model().setRelativeHumidity(bad);
  }
  EXPECT_TRUE(log.take().isEmpty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_FLOAT_EQ(model().emissivity(), 1.0f);
  EXPECT_FLOAT_EQ(model().relativeHumidity(), 0.0f);
}

TEST_F(ObjectParametersModelTest, AutomaticTransmissionSwitchesAndRemembersTheManualValue)
{
  model().setOverride(true);
  // Any manual value other than 0 ends the automatic mode, with no separate switch.
  model().setAtmosphericTransmission(0.8f);
  EXPECT_FALSE(model().autoAtmosphericTransmissionEnabled());
  Sent();

  SignalLog log(&model());
  model().setAutoAtmosphericTransmissionEnabled(false); // its state already: nothing
  EXPECT_TRUE(log.take().isEmpty());

  // Automatic is stored as a transmission of 0, and the manual 0.8 is remembered for the way back.
  // The one call announces the mode twice but sends one request, so a handler of that signal must
  // bear the repetition.
  model().setAutoAtmosphericTransmissionEnabled(true);
  EXPECT_FLOAT_EQ(model().atmosphericTransmission(), 0.0f);
  EXPECT_EQ(log.take(), (QStringList{"atmosphericTransmissionChanged", "autoAtmosphericTransmissionEnabledChanged",
                                     "autoAtmosphericTransmissionEnabledChanged"}));
  auto requests = Sent();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FLOAT_EQ(requests[0]->estAtmosphericTransmission, 0.0f);

  // Brings back the remembered 0.8 and not some default, and sends it as a request of its own.
  model().setAutoAtmosphericTransmissionEnabled(false);
  EXPECT_FLOAT_EQ(model().atmosphericTransmission(), 0.8f);
  EXPECT_EQ(Sent().size(), 1u);

  // Manual to manual: no change of mode.
  log.take();
  model().setAtmosphericTransmission(0.6f);
  EXPECT_EQ(log.take(), (QStringList{"atmosphericTransmissionChanged"}));
  Sent();
}

TEST_F(ObjectParametersModelTest, WithoutAutomaticTransmissionZeroAsksForOneHundredth)
{
  Parameters reported;
  // The bit 0x100 says that automatic transmission is not available: with the default mask, 0 and
  // 0xFE it is available, with 0x1FF it is not.
  reported.editableMask = 0x1FF;
  reported.estAtmosphericTransmission = 0.9f;
  Report(reported);
  model().setOverride(true);
  Sent();
  // The recording's editability as its next frame reports it again (the
  // worker's echo of the request carries no recording's).
  Report(reported);

  // 0 would ask for the automatic mode, which this recording does not have. The model takes 0.01
  // instead, which keeps the mode manual.
  model().setAtmosphericTransmission(0.0f);
  EXPECT_FLOAT_EQ(model().atmosphericTransmission(), 0.01f);
  EXPECT_FALSE(model().autoAtmosphericTransmissionEnabled());

  // With override off only the signal comes.
  model().setOverride(false);
  Sent();
  SignalLog log(&model());
  // The mode does not change and nothing is sent, yet the signal comes, so that a control bound to
  // the property reads its real state again.
  model().setAutoAtmosphericTransmissionEnabled(true);
  EXPECT_EQ(log.take(), (QStringList{"autoAtmosphericTransmissionEnabledChanged"}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ObjectParametersModelTest, ReportsAnnounceWhatChangedInPropertyOrder)
{
  SignalLog log(&model());
  // A default record equals what the model starts with, so each field compares equal and no signal
  // comes.
  Report(Parameters());
  EXPECT_TRUE(log.take().isEmpty()); // nothing changed

  Parameters none;
  // The other fields keep their defaults, so only the eight editable flags change. Automatic
  // transmission stays available, because its bit was clear before as well.
  none.editableMask = 0;
  Report(none);
  EXPECT_EQ(log.take(), (QStringList{"emissivityEditableChanged", "reflectedTempEditableChanged",
                                     "distanceEditableChanged", "atmosphereTempEditableChanged",
                                     "externalOpticsTempEditableChanged", "externalOpticsTransmissionEditableChanged",
                                     "atmosphericTransmissionEditableChanged", "relativeHumidityEditableChanged"}));

  Parameters all;
  // Sets the eight editable bits again and the one that takes automatic transmission away, so all
  // nine flags change in one report.
  all.editableMask = 0x1FF;
  all.atmosphericTransmissionUsed = 0.75f;
  all.relativeHumidity = 0.5f;
  all.emissivity = 0.9f;
  all.reflectedTemp = 300.0f;
  all.distance = 3.0f;
  all.atmosphereTemp = 301.0f;
  all.extOpticsTemp = 302.0f;
  // Goes from 0 to 0.4 and thereby leaves the automatic mode, which is why the mode's signal
  // follows the transmission's in the expected list.
  all.estAtmosphericTransmission = 0.4f;
  all.extOpticsTransmission = 0.8f;
  Report(all);
  EXPECT_EQ(log.take(),
            (QStringList{"atmosphericTransmissionUsedChanged", "relativeHumidityChanged", "emissivityChanged",
                         "reflectedTempChanged", "distanceChanged", "atmosphereTempChanged",
                         "externalOpticsTempChanged", "atmosphericTransmissionChanged",
                         "autoAtmosphericTransmissionEnabledChanged", "externalOpticsTransmissionChanged",
                         "emissivityEditableChanged", "reflectedTempEditableChanged", "distanceEditableChanged",
                         "atmosphereTempEditableChanged", "externalOpticsTempEditableChanged",
                         "externalOpticsTransmissionEditableChanged", "atmosphericTransmissionEditableChanged",
                         "autoAtmosphericTransmissionAvailableChanged", "relativeHumidityEditableChanged"}));
  EXPECT_TRUE(model().emissivityEditable());
  EXPECT_FALSE(model().autoAtmosphericTransmissionAvailable());
  EXPECT_FLOAT_EQ(model().externalOpticsTemp(), 302.0f);
  EXPECT_TRUE(Sent().empty()); // reports never send
}

TEST_F(ObjectParametersModelTest, WithOverrideOnReportsChangeOnlyTheUsedTransmissionAndTheFlags)
{
  model().setOverride(true);
  model().setEmissivity(0.5f);
  Sent();
  SignalLog log(&model());

  Parameters reported;
  // With the override on, the user's 0.5 must survive this report, so 0.95 is neither taken nor
  // announced.
  reported.emissivity = 0.95f;
  reported.atmosphericTransmissionUsed = 0.6f;
  // 0xFE clears bit 0 alone, the one for emissivity, and leaves automatic transmission available.
  reported.editableMask = 0xFE;
  Report(reported);
  EXPECT_EQ(log.take(), (QStringList{"atmosphericTransmissionUsedChanged", "emissivityEditableChanged"}));
  EXPECT_FLOAT_EQ(model().emissivity(), 0.5f);
  EXPECT_FLOAT_EQ(model().atmosphericTransmissionUsed(), 0.6f);

  // A recording that loses automatic transmission replaces a request for it.
  model().setAtmosphericTransmission(0.0f);
  log.take();
  // Now automatic is gone, so the stored 0 can no longer stand. The reported 0.7 replaces it
  // although the override is on, and the mode turns manual.
  reported.editableMask = 0x1FF;
  reported.estAtmosphericTransmission = 0.7f;
  Report(reported);
  EXPECT_EQ(log.take(), (QStringList{"emissivityEditableChanged", "autoAtmosphericTransmissionAvailableChanged",
                                     "atmosphericTransmissionChanged", "autoAtmosphericTransmissionEnabledChanged"}));
  EXPECT_FLOAT_EQ(model().atmosphericTransmission(), 0.7f);
  Sent();
}

TEST_F(ObjectParametersModelTest, ARestoredOverrideIsTakenWithoutARequest)
{
  Parameters stored;
  stored.emissivity = 0.7f;
  stored.relativeHumidity = 1.7f; // not clamped: the worker's values are taken as they are
  SignalLog log(&model());
  // The worker hands over the override's state together with its record. Only humidity and
  // emissivity differ from the defaults, so only these two are announced after overrideChanged.
  Q_EMIT h.worker()->initImageObjectParameters(true, stored);
  EXPECT_EQ(log.take(), (QStringList{"overrideChanged", "relativeHumidityChanged", "emissivityChanged"}));
  EXPECT_TRUE(model().override());
  EXPECT_FLOAT_EQ(model().relativeHumidity(), 1.7f);
  // The values came from the worker, so nothing goes back to it, unlike setOverride(true), which
  // sends the record.
  EXPECT_TRUE(Sent().empty());
}

} // namespace
} // namespace qor::ir
