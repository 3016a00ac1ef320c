// The stand-in record settings of a live camera: edits held until apply(),
// revert() back to the applied settings (also after the function it held
// was deleted), save() keeping the applied ones, the call log the view
// tests read, and the next file's name, which never leaves the record
// folder whatever the user typed; the settings in words, following their
// enumerators until the camera gives its own texts.

#include "app/camera/RecordSettingsModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStringList>
#include <QTime>
#include <QUrl>

#include <memory>

namespace {

// The applied settings are the baseline a revert writes back, and the saved ones are a separate
// copy that changes only on save(). The first half reverts to a new model's defaults, the second
// to an applied "Run".
TEST(RecordSettingsModelTest, RevertGoesBackToTheAppliedSettingsAndSaveKeepsThem)
{
  RecordSettingsModel model;
  QSignalSpy prefixChanges(&model, &RecordSettingsModel::filenamePrefixChanged);
  EXPECT_FALSE(model.hasUnappliedEdits());

  model.setProperty("filenamePrefix", QStringLiteral("Run"));
  model.setProperty("filenameCount", 12);
  model.setProperty("duration", QTime(1, 30, 0));
  EXPECT_TRUE(model.hasUnappliedEdits());
  model.revert();
  EXPECT_EQ(model.property("filenamePrefix").toString(), QString());
  EXPECT_EQ(model.property("filenameCount").toInt(), 1);
  EXPECT_EQ(model.property("duration").toTime(), QTime(0, 1, 0));
  EXPECT_FALSE(model.hasUnappliedEdits());
  // Two signals: one for the edit to "Run", one for the revert that writes the empty prefix back.
  // A revert has to notify like a normal write, or the views would keep showing the discarded
  // text.
  EXPECT_EQ(prefixChanges.count(), 2);

  model.setProperty("filenamePrefix", QStringLiteral("Run"));
  model.apply();
  // Applying alone saves nothing, so the saved value is still an invalid QVariant here.
  EXPECT_FALSE(model.savedValue(QStringLiteral("filenamePrefix")).isValid());
  model.save();
  // This edit is never applied. The revert must give "Run" again, and the saved value must not
  // have followed "Other" either.
  model.setProperty("filenamePrefix", QStringLiteral("Other"));
  model.revert();
  EXPECT_EQ(model.property("filenamePrefix").toString(), QStringLiteral("Run"));
  EXPECT_EQ(model.savedValue(QStringLiteral("filenamePrefix")).toString(), QStringLiteral("Run"));
  EXPECT_FALSE(model.savedValue(QStringLiteral("noSuchSetting")).isValid());
  EXPECT_EQ(model.applyCount(), 1);
  EXPECT_EQ(model.saveCount(), 1);
  EXPECT_EQ(model.revertCount(), 2);
  // A revert writes back, in the model's own order, only what differs.
  EXPECT_EQ(model.calls(), (QStringList{QStringLiteral("set filenamePrefix"), QStringLiteral("set filenameCount"),
                                        QStringLiteral("set duration"), QStringLiteral("revert"),
                                        QStringLiteral("set duration"), QStringLiteral("set filenamePrefix"),
                                        QStringLiteral("set filenameCount"), QStringLiteral("set filenamePrefix"),
                                        QStringLiteral("apply"), QStringLiteral("save"),
                                        QStringLiteral("set filenamePrefix"), QStringLiteral("revert"),
                                        QStringLiteral("set filenamePrefix")}));
}

// The model does not own the function it is given. Both its current and its applied setting refer
// to the object, so both have to let go when it is deleted, or the revert would write a dangling
// pointer back.
TEST(RecordSettingsModelTest, AFunctionDeletedAfterApplyRevertsToNone)
{
  RecordSettingsModel model;
  auto function = std::make_unique<QObject>();
  model.setProperty("startFunction", QVariant::fromValue(function.get()));
  model.apply();
  // Created after the first write and apply(), so that the one signal counted below can only come
  // from the deletion.
  QSignalSpy changes(&model, &RecordSettingsModel::startFunctionChanged);
  function.reset();
  EXPECT_EQ(model.startFunction(), nullptr);
  EXPECT_EQ(changes.count(), 1);
  model.revert();
  EXPECT_EQ(model.startFunction(), nullptr);
  // With the current and the applied function both null, the two sets of settings compare equal
  // again and nothing is left to apply.
  EXPECT_FALSE(model.hasUnappliedEdits());
}

TEST(RecordSettingsModelTest, FreshSettingsHoldCompleteTimesAndTheFixedEnumerators)
{
  RecordSettingsModel model;
  // The date-time fields' mask is "9999-99-99 99:99:99": a fresh camera's
  // texts fill it, so that Save is not blocked by a field the user never saw.
  for (const char* name : {"startTimeString", "stopTimeString"}) {
    const QString text = model.property(name).toString();
    // Ten characters of date, one space and eight of time make 19, which is the full length of the
    // mask.
    EXPECT_EQ(text.size(), 19) << name;
    // The length alone would let "0000-00-00 00:00:00" through; parsing also demands a date that
    // exists.
    EXPECT_TRUE(QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()) << name;
  }
  // A default-constructed QTime is invalid, unlike midnight, so each of these needs a real
  // starting value.
  for (const char* name : {"duration", "periodicInterval", "pretriggerDuration", "posttriggerDuration"})
    EXPECT_TRUE(model.property(name).toTime().isValid()) << name;
  // Combo-box positions are written straight into these.
  EXPECT_EQ(RecordSettingsModel::START_REMOTE_TRIGGER, 2);
  // An enumerator inserted before one of these would shift its number, and the same combo-box row
  // would then choose another condition.
  EXPECT_EQ(RecordSettingsModel::START_MEASUREMENT_FUNCTION, 4);
  EXPECT_EQ(RecordSettingsModel::STOP_DATE_TIME, 3);
  EXPECT_EQ(RecordSettingsModel::STOP_MEASUREMENT_FUNCTION, 6);
  EXPECT_EQ(RecordSettingsModel::FULL_DURATION, 1);
}

// The field names are derived from an index into the available names, so a new list can change
// them just as a new index can.
TEST(RecordSettingsModelTest, HeaderFieldsFollowTheirIndexes)
{
  RecordSettingsModel model;
  QSignalSpy startField(&model, &RecordSettingsModel::startHeaderFieldChanged);
  model.SetAvailableHeaderFields({QStringLiteral("Trigger"), QStringLiteral("Gate")});
  model.setProperty("startHeaderFieldIndex", 1);
  // With two names the valid indexes are 0 and 1; 7 has to give an empty name instead of reading
  // past the end.
  model.setProperty("stopHeaderFieldIndex", 7);
  EXPECT_EQ(model.startHeaderField(), QStringLiteral("Gate"));
  EXPECT_EQ(model.stopHeaderField(), QString());
  // Two signals are expected although the start index is written once, so filling the list has to
  // announce the field too.
  EXPECT_EQ(startField.count(), 2);
}

TEST(RecordSettingsModelTest, TheRecordFolderIsALocalPathOnlyForAFileUrl)
{
  RecordSettingsModel model;
  model.setRecordDirectoryUrl(QUrl(QStringLiteral("file:///data/run%201")));
  // The escaped "%20" comes back as a space, and the expected path is put into the platform's own
  // separators before it is compared.
  EXPECT_EQ(model.recordDirectory(), QDir::toNativeSeparators(QStringLiteral("/data/run 1")));
  // A folder is already set at this point, so this also checks that a URL which is no local file
  // clears the old path and does not leave it in use.
  model.setRecordDirectoryUrl(QUrl(QStringLiteral("https://example.invalid/share")));
  EXPECT_EQ(model.recordDirectory(), QString());
}

// One call of generatePreviewFilename(): the switches and texts in the order of its parameters,
// then the expected name without the folder. The identity, the time text and the count are the
// same for every row and are set in the test body.
struct SPreviewRow
{
  const char* label;
  bool usePrefix;
  const char* prefix;
  bool useIdentity;
  bool useTime;
  bool useCount;
  // The least number of digits, filled up with zeros. A count of 12 gives "0012" for 4 and stays
  // "12" for 1, since the count is never cut; a width of 40 is reduced to 9.
  int digits;
  bool useSuffix;
  const char* suffix;
  const char* name;
};

TEST(RecordSettingsModelTest, TheNextFileNameStaysInTheFolder)
{
  // The elements switched on are joined by underscores, and "Recording" stands in when there are
  // none. In the separators row ".." becomes "__" and each slash, backslash or bar one underscore,
  // so "../x/y\z" gives "___x_y_z", followed by "_" and "a_b". Of three dots only the first two
  // are replaced. The literal with "\x7f" is split because the "c" after it would otherwise be
  // read as another hex digit.
  const SPreviewRow rows[] = {
      {"all elements", true, "Run", true, true, true, 4, true, "end", "Run_Cam 7_DDD_7_0012_end"},
      {"switched off texts left out", false, "Run", false, false, true, 3, false, "end", "012"},
      {"nothing on", false, "", false, false, false, 3, false, "", "Recording"},
      {"count wider than the digits", false, "", false, false, true, 1, false, "", "12"},
      {"digits clamped", false, "", false, false, true, 40, false, "", "000000012"},
      {"separators", true, "../x/y\\z", false, false, false, 3, true, "a|b", "___x_y_z_a_b"},
      {"a leading dot", true, ".hidden", false, false, false, 3, false, "", "_hidden"},
      {"dots alone", true, "..", false, false, false, 3, false, "", "__"},
      {"three dots", true, "...", false, false, false, 3, false, "", "__."},
      {"control characters", true, "a\tb\x7f" "c", false, false, false, 3, false, "", "a_b_c"},
  };
  RecordSettingsModel model;
  model.SetCameraIdentity(QStringLiteral("Cam 7"));
  // This count stands behind the "0012", "012" and "12" of the rows above.
  model.setProperty("filenameCount", 12);
  model.setRecordDirectoryUrl(QUrl(QStringLiteral("file:///data/videos")));
  for (const SPreviewRow& row : rows) {
    const QString path = model.generatePreviewFilename(row.usePrefix, QString::fromUtf8(row.prefix), row.useIdentity,
                                                       row.useTime, QStringLiteral("DDD_7"), row.useCount, row.digits,
                                                       row.useSuffix, QString::fromUtf8(row.suffix));
    // The whole path is compared, not just its last part, so an element that climbed out of the
    // folder or opened a subfolder would show up here.
    EXPECT_EQ(path, QStringLiteral("/data/videos/") + QString::fromUtf8(row.name)) << row.label;
  }
  // A NUL inside an element is replaced, not cut at.
  const QString withNul = model.generatePreviewFilename(true, QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"),
                                                        false, false, QString(), false, 3, false, QString());
  // QString keeps its own length and can carry a NUL, whereas an interface taking C strings would
  // end the name after "a".
  EXPECT_EQ(withNul, QStringLiteral("/data/videos/a_b"));
}

// With more than one stream the name gets "_1", "_2" and so on, and the paths are joined by a bar.
// The join can be split again because a bar typed by the user is replaced by an underscore.
TEST(RecordSettingsModelTest, ACameraPairNamesOneFilePerStream)
{
  RecordSettingsModel model;
  model.setRecordDirectoryUrl(QUrl(QStringLiteral("file:///data")));
  model.SetStreamCount(2);
  EXPECT_EQ(qobject_cast<ObjectListModel*>(model.streams())->size(), 2);
  EXPECT_EQ(model.generatePreviewFilename(true, QStringLiteral("Run"), false, false, QString(), false, 3, false, QString()),
            QStringLiteral("/data/Run_1|/data/Run_2"));
  // The stream count has an upper bound of 8, so a request for 100 does not create 100 entries.
  model.SetStreamCount(100);
  EXPECT_EQ(qobject_cast<ObjectListModel*>(model.streams())->size(), 8);
}

TEST(RecordSettingsModelTest, TheWordsFollowTheEnumeratorsUntilTheCameraGivesItsOwn)
{
  RecordSettingsModel model;
  QSignalSpy words(&model, &RecordSettingsModel::descriptionsChanged);
  // A pointer to the getter is kept in each row, so that one loop can check the words of the
  // record mode, the start condition and the stop condition.
  struct SCase
  {
    const char* property;
    int value;
    const char* text;
    QString (RecordSettingsModel::*read)() const;
  };
  // Numbers without an enumerator, such as 9 and -1, read as "Unknown". The last row leaves the
  // stop condition at -1, which the end of the test relies on.
  const SCase cases[] = {
      {"recordMode", RecordSettingsModel::TO_MEMORY, "To Memory First, Then Disk", &RecordSettingsModel::recordModeString},
      {"recordMode", RecordSettingsModel::TO_DISK, "Direct To Disk", &RecordSettingsModel::recordModeString},
      {"recordMode", 9, "Unknown", &RecordSettingsModel::recordModeString},
      {"startCondition", RecordSettingsModel::START_DATE_TIME, "Date & Time", &RecordSettingsModel::startConditionString},
      {"startCondition", RecordSettingsModel::START_MEASUREMENT_FUNCTION, "Measurement Function",
       &RecordSettingsModel::startConditionString},
      {"stopCondition", RecordSettingsModel::STOP_NUM_FRAMES, "Number of Frames", &RecordSettingsModel::stopConditionString},
      {"stopCondition", RecordSettingsModel::STOP_DURATION, "Duration", &RecordSettingsModel::stopConditionString},
      {"stopCondition", -1, "Unknown", &RecordSettingsModel::stopConditionString},
  };
  for (const SCase& c : cases) {
    // The spy runs over all the rows, so the count before the write is needed to see that each
    // write adds exactly one signal.
    const int before = words.count();
    model.setProperty(c.property, c.value);
    EXPECT_EQ((model.*c.read)(), QLatin1String(c.text)) << c.property << " " << c.value;
    EXPECT_EQ(words.count(), before + 1) << c.property << " " << c.value;
  }
  // The words are no settings: nothing to apply or revert.
  const QMetaObject* meta = model.metaObject();
  EXPECT_FALSE(meta->property(meta->indexOfProperty("recordModeString")).isWritable());

  // The camera's own texts win; an invalid value gives the words back.
  model.setDescriptions({{QStringLiteral("stopConditionString"), QStringLiteral("<b>After</b> the run")},
                         {QStringLiteral("pretriggerDetailsString"), QStringLiteral(" ")},
                         {QStringLiteral("notADescription"), QStringLiteral("ignored")}});
  // The text is handed on as it came, markup included.
  EXPECT_EQ(model.stopConditionString(), QStringLiteral("<b>After</b> the run"));
  // A single space counts as a given text; it is neither trimmed nor taken as missing.
  EXPECT_EQ(model.pretriggerDetailsString(), QStringLiteral(" "));
  EXPECT_TRUE(model.posttriggerString().isEmpty());
  // An invalid value removes the camera's text for that name only. The stop condition is still -1,
  // so its own word is "Unknown".
  model.setDescriptions({{QStringLiteral("stopConditionString"), QVariant()}});
  EXPECT_EQ(model.stopConditionString(), QStringLiteral("Unknown"));
  EXPECT_EQ(model.pretriggerDetailsString(), QStringLiteral(" ")) << "a name not given keeps its text";
}

TEST(RecordSettingsModelTest, TheIntervalIsHoursMinutesAndSecondsWithoutAZone)
{
  RecordSettingsModel model;
  QSignalSpy interval(&model, &RecordSettingsModel::periodicIntervalChanged);
  EXPECT_EQ(model.periodicIntervalString(), QStringLiteral("00:10:00"));
  model.setProperty("periodicInterval", QTime(13, 4, 5, 678));
  // The 678 milliseconds are dropped, not rounded: rounding would give "13:04:06".
  EXPECT_EQ(model.periodicIntervalString(), QStringLiteral("13:04:05"));
  // An invalid time is no interval, so its text is empty and not "00:00:00".
  model.setProperty("periodicInterval", QTime());
  EXPECT_TRUE(model.periodicIntervalString().isEmpty());
  EXPECT_EQ(interval.count(), 2);
}

} // namespace
