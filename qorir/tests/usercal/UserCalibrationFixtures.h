#pragma once

// Calibrations for the user calibration tests, built through the
// calibration object itself: a top-hat response from 3 to 5 micrometres on a
// coarse grid, pages with points whose counts follow the band radiance, and
// the four kinds of file written by the project's own writers (calibration
// file, pack, keyword include file, ATS recording) into a temporary folder.
// Settings the calibration model reads at construction are cleared first.

#include "core/calibration/NucCorrectionSet.h"
#include "core/calibration/VemkFile.h"
#include "core/io/FileSystem.h"
#include "qorir/tests/document/DocumentFixtures.h"
#include "qorir/usercal/UserCalibrationFiles.h"
#include "qorui/text/WideString.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <array>
#include <string>
#include <vector>

namespace qor::ir::test {

struct SPoint
{
  double temperature;
  double counts;
  bool enabled = true;
  double emissivity = 1.0;
  int32_t reflectedType = ReflectedNone;
  double reflectedTemperature = 0.0;
  double reflectedEmissivity = 1.0;
  double reflectedConstant = 0.0;
};
using SPage = std::vector<SPoint>;

// Top-hat 3 to 5 micrometres in steps of 0.01, then the pages with their
// points.
inline CVemkFile MakeCalibration(const std::vector<SPage>& pages)
{
  CVemkFile calibration;
  calibration.SetTopHatResponse(3.0, 5.0, 0.01);
  for (const SPage& spec : pages) {
    const auto page = calibration.AddPage();
    for (const SPoint& p : spec)
      page->AddCalPoint(p.temperature, p.emissivity, p.counts, p.reflectedType, p.reflectedEmissivity,
                        p.reflectedTemperature, p.reflectedConstant, p.enabled);
    page->SetLookup(0.0, 100.0, 1.0, 1.0);
  }
  return calibration;
}

// Counts that a camera of gain 1e7 and offset 1000 would show at each
// temperature: linear in the band radiance, so that order-1 fits are exact
// (the band radiances are of the order of 1e-4, so the counts spread over
// thousands).
inline SPage LinearPage(const std::vector<double>& temperatures)
{
  CVemkFile reference;
  reference.SetTopHatResponse(3.0, 5.0, 0.01);
  SPage page;
  for (double t : temperatures)
    page.push_back({t, 1000.0 + 1e7 * reference.CalcBandRadiance(t, 1.0)});
  return page;
}

// A correction set of a small image: gain 1.5 everywhere, offsets by pixel.
inline CNucCorrectionSet MakeCorrection(uint8_t preset, uint16_t width = 4, uint16_t height = 3)
{
  CNucCorrectionSet set;
  set.Allocate(width, height, preset, true, true, true, true);
  for (uint32_t i = 0; i < set.GetPixelCount(); ++i) {
    set.GetGain()[i] = 1.5f;
    set.GetOffset()[i] = static_cast<int16_t>(i);
  }
  return set;
}

// The settings the calibration model reads at construction, back to their
// defaults.
inline void ClearCalibrationSettings()
{
  QSettings settings;
  for (const char* key : {"userCalibrationDefaultEmissivity", "userCalibrationDefaultReflectedRadianceType",
                          "userCalibrationDefaultReflectedRadianceTemperature",
                          "userCalibrationDefaultReflectedRadianceEmissivity",
                          "userCalibrationDefaultReflectedRadianceConstant"})
    settings.remove(QLatin1String(key));
}

// Files of the tests.
class CCalibrationFolder
{
public:
  QString path(const QString& name) const { return m_dir.filePath(name); }
  std::wstring wide(const QString& name) const { return toWideString(path(name)); }
  QString url(const QString& name) const { return QUrl::fromLocalFile(path(name)).toString(); }
  IFileSystem& disk() const { return *CFileSystem::GetInstance(); }

  QString writeCal(const QString& name, const CVemkFile& calibration) const
  {
    EXPECT_TRUE(calibration.Save(disk(), wide(name), 0));
    return url(name);
  }
  // A pack with the calibration (when given) and the corrections of the
  // presets listed.
  QString writePack(const QString& name, const CVemkFile* calibration, const std::vector<uint8_t>& presets) const
  {
    std::array<bool, kUserCalibrationPresets> loaded{};
    std::array<CNucCorrectionSet, kUserCalibrationPresets> sets;
    for (uint8_t p : presets) {
      loaded[p] = true;
      sets[p] = MakeCorrection(p);
    }
    EXPECT_TRUE(WriteUserCorrectionPack(disk(), wide(name), calibration, loaded, sets));
    return url(name);
  }
  // A keyword include file naming a calibration file beside it.
  QString writeInclude(const QString& name, const QString& calName, const CVemkFile& calibration) const
  {
    writeCal(calName, calibration);
    EXPECT_TRUE(calibration.WriteIncludeFile(disk(), wide(name), wide(calName)));
    return url(name);
  }
  // An ATS recording of 8 x 6 pixels with frames of the presets given, with
  // the calibration and corrections stored when given.
  QString writeRecording(const QString& name, const std::vector<uint8_t>& presets, const CVemkFile* calibration = nullptr,
                         const std::vector<uint8_t>& corrected = {}) const
  {
    qor::test::SRecordingSpec spec;
    spec.presets = presets;
    EXPECT_TRUE(qor::test::WriteTestRecording(disk(), wide(name), spec));
    if (calibration != nullptr || !corrected.empty()) {
      std::array<bool, kUserCalibrationPresets> loaded{};
      std::array<CNucCorrectionSet, kUserCalibrationPresets> sets;
      for (uint8_t p : corrected) {
        loaded[p] = true;
        sets[p] = MakeCorrection(p, spec.width, spec.height);
      }
      EXPECT_TRUE(StoreIntoRecording(disk(), wide(name), calibration, loaded, sets));
    }
    return url(name);
  }
  QString writeText(const QString& name, const QByteArray& text) const
  {
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return url(name);
  }
  QByteArray read(const QString& name) const
  {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

private:
  QTemporaryDir m_dir;
};

// A response file: wavelength and response per line.
inline QByteArray ResponseFile(double from, double to, double value)
{
  QByteArray text = "# wavelength response\n";
  for (int i = 0; i <= 20; ++i)
    text += QByteArray::number(from + (to - from) * i / 20.0, 'f', 4) + " " + QByteArray::number(value, 'f', 4) + "\n";
  return text;
}

// A MODTRAN table: transmission 0.5 and a small path radiance from 2000 to
// 3500 reciprocal centimetres (2.86 to 5 micrometres).
inline QByteArray ModtranFile()
{
  QByteArray text = "MODTRAN test table\n FREQ TOT_TRANS PTH_THRML\n";
  for (int nu = 2000; nu <= 3500; nu += 50)
    text += QByteArray::number(nu) + " 0.5 1e-7\n";
  text += "-9999.\n";
  return text;
}

} // namespace qor::ir::test
