#pragma once

// The face of one page of a user calibration (one camera preset) for the
// editor's views: its range limits, the check calculator, the lookup table's
// parameters, the counts-to-radiance and radiance-to-temperature
// polynomials with their overrides, the background, the page's tags and the
// measurements that stand for its points. Every value lives in the page
// record of the calibration; the model turns each edit into calls on the
// record, change signals, graph refresh requests and the calibration's
// dirty flag. Made only by the calibration model, its parent.
//
// Writes of values that are not finite numbers are refused without a
// signal, and so are lookup parameters that would give a table beyond
// kMaxUserLookupRows rows.

#include "core/calibration/VemkFile.h"
#include "qorir/usercal/UserCalibrationBackgroundCorrectionModel.h"
#include "qorui/lists/ObjectListModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>

Q_MOC_INCLUDE("qorir/usercal/UserCalibrationModel.h")
Q_MOC_INCLUDE("qorir/usercal/UserCalibrationTagListModel.h")

namespace qor::ir {

class UserCalibrationModel;
class UserCalibrationTagListModel;

class UserCalibrationPageModel : public QObject
{
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Get from model")
  Q_PROPERTY(qor::ir::UserCalibrationBackgroundCorrectionModel* backgroundCorrection READ backgroundCorrection CONSTANT)
  Q_PROPERTY(ObjectListModel* points READ points CONSTANT)
  Q_PROPERTY(qor::ir::UserCalibrationTagListModel* tags READ tags CONSTANT)
  Q_PROPERTY(int index READ index NOTIFY indexChanged)
  Q_PROPERTY(bool tpFactValid READ tpFactValid WRITE setTpFactValid NOTIFY tpFactValidChanged)
  Q_PROPERTY(double tpFact READ tpFact WRITE setTpFact NOTIFY tpFactChanged)
  Q_PROPERTY(bool autoRange READ autoRange WRITE setAutoRange NOTIFY autoRangeChanged)
  Q_PROPERTY(double rangeMinTemperature READ rangeMinTemperature WRITE setRangeMinTemperature NOTIFY
                 rangeMinTemperatureChanged)
  Q_PROPERTY(double rangeMaxTemperature READ rangeMaxTemperature WRITE setRangeMaxTemperature NOTIFY
                 rangeMaxTemperatureChanged)
  Q_PROPERTY(double rangeMinRadiance READ rangeMinRadiance WRITE setRangeMinRadiance NOTIFY rangeMinRadianceChanged)
  Q_PROPERTY(double rangeMaxRadiance READ rangeMaxRadiance WRITE setRangeMaxRadiance NOTIFY rangeMaxRadianceChanged)
  Q_PROPERTY(double rangeMinCounts READ rangeMinCounts WRITE setRangeMinCounts NOTIFY rangeMinCountsChanged)
  Q_PROPERTY(double rangeMaxCounts READ rangeMaxCounts WRITE setRangeMaxCounts NOTIFY rangeMaxCountsChanged)
  Q_PROPERTY(double checkCounts READ checkCounts WRITE setCheckCounts NOTIFY checkCountsChanged)
  Q_PROPERTY(double checkRadiance READ checkRadiance WRITE setCheckRadiance NOTIFY checkRadianceChanged)
  Q_PROPERTY(double checkTemperature READ checkTemperature WRITE setCheckTemperature NOTIFY checkTemperatureChanged)
  Q_PROPERTY(bool lookupAutoRange READ lookupAutoRange WRITE setLookupAutoRange NOTIFY lookupAutoRangeChanged)
  Q_PROPERTY(double lookupStart READ lookupStart WRITE setLookupStart NOTIFY lookupStartChanged)
  Q_PROPERTY(double lookupEnd READ lookupEnd WRITE setLookupEnd NOTIFY lookupEndChanged)
  Q_PROPERTY(double lookupIncrement READ lookupIncrement WRITE setLookupIncrement NOTIFY lookupIncrementChanged)
  Q_PROPERTY(double lookupEmissivity READ lookupEmissivity WRITE setLookupEmissivity NOTIFY lookupEmissivityChanged)
  Q_PROPERTY(int order READ order WRITE setOrder NOTIFY orderChanged)
  Q_PROPERTY(int numCoeffs READ numCoeffs NOTIFY orderChanged)
  Q_PROPERTY(double coeff0 READ coeff0 NOTIFY coeffsChanged)
  Q_PROPERTY(double coeff1 READ coeff1 NOTIFY coeffsChanged)
  Q_PROPERTY(double coeff2 READ coeff2 NOTIFY coeffsChanged)
  Q_PROPERTY(double coeff3 READ coeff3 NOTIFY coeffsChanged)
  Q_PROPERTY(double coeff4 READ coeff4 NOTIFY coeffsChanged)
  Q_PROPERTY(double coeffR2 READ coeffR2 NOTIFY coeffsChanged)
  Q_PROPERTY(bool overrideCoeffs READ overrideCoeffs WRITE setOverrideCoeffs NOTIFY overrideCoeffsChanged)
  Q_PROPERTY(int overrideOrder READ overrideOrder WRITE setOverrideOrder NOTIFY overrideOrderChanged)
  Q_PROPERTY(int numOverrideCoeffs READ numOverrideCoeffs NOTIFY overrideOrderChanged)
  Q_PROPERTY(double overrideCoeff0 READ overrideCoeff0 WRITE setOverrideCoeff0 NOTIFY overrideCoeff0Changed)
  Q_PROPERTY(double overrideCoeff1 READ overrideCoeff1 WRITE setOverrideCoeff1 NOTIFY overrideCoeff1Changed)
  Q_PROPERTY(double overrideCoeff2 READ overrideCoeff2 WRITE setOverrideCoeff2 NOTIFY overrideCoeff2Changed)
  Q_PROPERTY(double overrideCoeff3 READ overrideCoeff3 WRITE setOverrideCoeff3 NOTIFY overrideCoeff3Changed)
  Q_PROPERTY(double overrideCoeff4 READ overrideCoeff4 WRITE setOverrideCoeff4 NOTIFY overrideCoeff4Changed)
  Q_PROPERTY(int tempOrder READ tempOrder WRITE setTempOrder NOTIFY tempOrderChanged)
  Q_PROPERTY(int numTempCoeffs READ numTempCoeffs NOTIFY tempOrderChanged)
  Q_PROPERTY(double tempCoeff0 READ tempCoeff0 NOTIFY tempCoeffsChanged)
  Q_PROPERTY(double tempCoeff1 READ tempCoeff1 NOTIFY tempCoeffsChanged)
  Q_PROPERTY(double tempCoeff2 READ tempCoeff2 NOTIFY tempCoeffsChanged)
  Q_PROPERTY(double tempCoeff3 READ tempCoeff3 NOTIFY tempCoeffsChanged)
  Q_PROPERTY(double tempCoeff4 READ tempCoeff4 NOTIFY tempCoeffsChanged)
  Q_PROPERTY(double tempCoeff5 READ tempCoeff5 NOTIFY tempCoeffsChanged)
  Q_PROPERTY(double tempCoeff6 READ tempCoeff6 NOTIFY tempCoeffsChanged)
  Q_PROPERTY(double tempCoeffR2 READ tempCoeffR2 NOTIFY tempCoeffsChanged)
  Q_PROPERTY(
      bool overrideTempCoeffs READ overrideTempCoeffs WRITE setOverrideTempCoeffs NOTIFY overrideTempCoeffsChanged)
  Q_PROPERTY(int overrideTempOrder READ overrideTempOrder WRITE setOverrideTempOrder NOTIFY overrideTempOrderChanged)
  Q_PROPERTY(int numOverrideTempCoeffs READ numOverrideTempCoeffs NOTIFY overrideTempOrderChanged)
  Q_PROPERTY(double overrideTempCoeff0 READ overrideTempCoeff0 WRITE setOverrideTempCoeff0 NOTIFY
                 overrideTempCoeff0Changed)
  Q_PROPERTY(double overrideTempCoeff1 READ overrideTempCoeff1 WRITE setOverrideTempCoeff1 NOTIFY
                 overrideTempCoeff1Changed)
  Q_PROPERTY(double overrideTempCoeff2 READ overrideTempCoeff2 WRITE setOverrideTempCoeff2 NOTIFY
                 overrideTempCoeff2Changed)
  Q_PROPERTY(double overrideTempCoeff3 READ overrideTempCoeff3 WRITE setOverrideTempCoeff3 NOTIFY
                 overrideTempCoeff3Changed)
  Q_PROPERTY(double overrideTempCoeff4 READ overrideTempCoeff4 WRITE setOverrideTempCoeff4 NOTIFY
                 overrideTempCoeff4Changed)
  Q_PROPERTY(double overrideTempCoeff5 READ overrideTempCoeff5 WRITE setOverrideTempCoeff5 NOTIFY
                 overrideTempCoeff5Changed)
  Q_PROPERTY(double overrideTempCoeff6 READ overrideTempCoeff6 WRITE setOverrideTempCoeff6 NOTIFY
                 overrideTempCoeff6Changed)
  Q_PROPERTY(EBACKGROUND_TYPE backgroundType READ backgroundType WRITE setBackgroundType NOTIFY backgroundTypeChanged)
  Q_PROPERTY(double backgroundValue READ backgroundValue WRITE setBackgroundValue NOTIFY backgroundValueChanged)
  Q_PROPERTY(bool backgroundFileLoaded READ backgroundFileLoaded NOTIFY backgroundFileLoadedChanged)
  Q_PROPERTY(qor::ir::UserCalibrationModel* cal READ cal CONSTANT)

public:
  enum EBACKGROUND_TYPE
  {
    None = 1,
    Value = 2,
    File = 3,
  };
  Q_ENUM(EBACKGROUND_TYPE)

  // The page record and the calibration model, its parent.
  UserCalibrationPageModel(std::shared_ptr<CVemkFile::SCalPage> page, UserCalibrationModel* parent);
  ~UserCalibrationPageModel() override;

  UserCalibrationBackgroundCorrectionModel* backgroundCorrection() { return &m_backgroundCorrection; }
  ObjectListModel* points() { return &m_points; }
  UserCalibrationTagListModel* tags() const { return m_tags; }
  int index() const;
  UserCalibrationModel* cal() const;
  const std::shared_ptr<CVemkFile::SCalPage>& page() const { return m_page; }

  bool tpFactValid() const { return m_page->tpfact.valid; }
  void setTpFactValid(bool valid);
  double tpFact() const { return m_page->tpfact.value; }
  void setTpFact(double value);

  bool autoRange() const { return m_page->autoRange; }
  void setAutoRange(bool on);
  double rangeMinTemperature() const { return m_page->minTemperature; }
  void setRangeMinTemperature(double value);
  double rangeMaxTemperature() const { return m_page->maxTemperature; }
  void setRangeMaxTemperature(double value);
  double rangeMinRadiance() const { return m_page->minRadiance; }
  void setRangeMinRadiance(double value);
  double rangeMaxRadiance() const { return m_page->maxRadiance; }
  void setRangeMaxRadiance(double value);
  double rangeMinCounts() const { return m_page->minCounts; }
  void setRangeMinCounts(double value);
  double rangeMaxCounts() const { return m_page->maxCounts; }
  void setRangeMaxCounts(double value);

  // The check values; a value the check could not compute (a division by a
  // zero slope or transmission factor, a result that is no number) reads as
  // NaN, which the views show as not available. The page record keeps its
  // last number.
  double checkCounts() const;
  void setCheckCounts(double value);
  double checkRadiance() const;
  void setCheckRadiance(double value);
  double checkTemperature() const;
  void setCheckTemperature(double value);

  bool lookupAutoRange() const { return m_lookupAutoRange; }
  void setLookupAutoRange(bool on);
  double lookupStart() const { return m_page->lookup.start; }
  void setLookupStart(double value);
  double lookupEnd() const { return m_page->lookup.end; }
  void setLookupEnd(double value);
  double lookupIncrement() const { return m_page->lookup.delta; }
  void setLookupIncrement(double value);
  double lookupEmissivity() const { return m_page->lookup.emissivity; }
  void setLookupEmissivity(double value);

  int order() const { return m_page->order; }
  void setOrder(int order);
  int numCoeffs() const;
  double coeff0() const { return fittedCoeff(0); }
  double coeff1() const { return fittedCoeff(1); }
  double coeff2() const { return fittedCoeff(2); }
  double coeff3() const { return fittedCoeff(3); }
  double coeff4() const { return fittedCoeff(4); }
  double coeffR2() const { return m_page->r2; }

  bool overrideCoeffs() const { return m_page->coeffsOverride.valid; }
  void setOverrideCoeffs(bool on);
  int overrideOrder() const { return m_page->coeffsOverride.order; }
  void setOverrideOrder(int order);
  int numOverrideCoeffs() const;
  double overrideCoeff0() const { return overrideCoeff(0); }
  double overrideCoeff1() const { return overrideCoeff(1); }
  double overrideCoeff2() const { return overrideCoeff(2); }
  double overrideCoeff3() const { return overrideCoeff(3); }
  double overrideCoeff4() const { return overrideCoeff(4); }
  void setOverrideCoeff0(double value) { setOverrideCoeff(0, value); }
  void setOverrideCoeff1(double value) { setOverrideCoeff(1, value); }
  void setOverrideCoeff2(double value) { setOverrideCoeff(2, value); }
  void setOverrideCoeff3(double value) { setOverrideCoeff(3, value); }
  void setOverrideCoeff4(double value) { setOverrideCoeff(4, value); }

  int tempOrder() const { return m_page->tempOrder; }
  void setTempOrder(int order);
  int numTempCoeffs() const { return m_page->tempOrder + 1; }
  double tempCoeff0() const { return fittedTempCoeff(0); }
  double tempCoeff1() const { return fittedTempCoeff(1); }
  double tempCoeff2() const { return fittedTempCoeff(2); }
  double tempCoeff3() const { return fittedTempCoeff(3); }
  double tempCoeff4() const { return fittedTempCoeff(4); }
  double tempCoeff5() const { return fittedTempCoeff(5); }
  double tempCoeff6() const { return fittedTempCoeff(6); }
  double tempCoeffR2() const { return m_page->tempR2; }

  bool overrideTempCoeffs() const { return m_page->tempCoeffsOverride.valid; }
  void setOverrideTempCoeffs(bool on);
  int overrideTempOrder() const { return m_page->tempCoeffsOverride.order; }
  void setOverrideTempOrder(int order);
  int numOverrideTempCoeffs() const;
  double overrideTempCoeff0() const { return overrideTempCoeff(0); }
  double overrideTempCoeff1() const { return overrideTempCoeff(1); }
  double overrideTempCoeff2() const { return overrideTempCoeff(2); }
  double overrideTempCoeff3() const { return overrideTempCoeff(3); }
  double overrideTempCoeff4() const { return overrideTempCoeff(4); }
  double overrideTempCoeff5() const { return overrideTempCoeff(5); }
  double overrideTempCoeff6() const { return overrideTempCoeff(6); }
  void setOverrideTempCoeff0(double value) { setOverrideTempCoeff(0, value); }
  void setOverrideTempCoeff1(double value) { setOverrideTempCoeff(1, value); }
  void setOverrideTempCoeff2(double value) { setOverrideTempCoeff(2, value); }
  void setOverrideTempCoeff3(double value) { setOverrideTempCoeff(3, value); }
  void setOverrideTempCoeff4(double value) { setOverrideTempCoeff(4, value); }
  void setOverrideTempCoeff5(double value) { setOverrideTempCoeff(5, value); }
  void setOverrideTempCoeff6(double value) { setOverrideTempCoeff(6, value); }

  EBACKGROUND_TYPE backgroundType() const;
  // Types outside the enumeration are refused.
  void setBackgroundType(EBACKGROUND_TYPE type);
  double backgroundValue() const { return m_page->background.value; }
  void setBackgroundValue(double value);
  bool backgroundFileLoaded() const { return !m_page->backgroundFiles.empty(); }

  // Fits into a list of their own, taken over only on success.
  Q_INVOKABLE bool calculateOverrideCoeffs();
  Q_INVOKABLE bool calculateOverrideTempCoeffs();
  // The mean counts of frame 0 of a recording become the page's background.
  Q_INVOKABLE bool loadBackgroundFile(const QString& url);
  Q_INVOKABLE void unloadBackgroundFile();

  // For the other models of the calibration.
  // Sets the lookup parameters to the automatic range while lookupAutoRange
  // is on and a range can be computed; whether it did.
  bool updateAutoLookup();
  // The automatic lookup range from the enabled points; false with fewer
  // than two or a range that is no sound table.
  bool calcAutoLookup(double& start, double& end, double& increment) const;
  // The six range signals while the page's range is automatic.
  void notifyAutoRange();
  bool defaultGraphMade() const { return m_defaultGraphMade; }
  void setDefaultGraphMade(bool made) { m_defaultGraphMade = made; }

  // The conversions of the check calculator, with the page's effective
  // coefficients, transmission factor and background; false when the value
  // cannot be computed.
  bool countsToRadiance(double counts, double& radiance) const;
  bool radianceToCounts(double radiance, double& counts) const;
  bool radianceToTemperature(double radiance, double& temperature) const;
  bool temperatureToRadiance(double temperature, double& radiance) const;

Q_SIGNALS:
  void indexChanged();
  void tpFactValidChanged();
  void tpFactChanged();
  void autoRangeChanged();
  void rangeMinTemperatureChanged();
  void rangeMaxTemperatureChanged();
  void rangeMinRadianceChanged();
  void rangeMaxRadianceChanged();
  void rangeMinCountsChanged();
  void rangeMaxCountsChanged();
  void checkCountsChanged();
  void checkRadianceChanged();
  void checkTemperatureChanged();
  void lookupAutoRangeChanged();
  void lookupStartChanged();
  void lookupEndChanged();
  void lookupIncrementChanged();
  void lookupEmissivityChanged();
  void orderChanged();
  void coeffsChanged();
  void overrideCoeffsChanged();
  void overrideOrderChanged();
  void overrideCoeff0Changed();
  void overrideCoeff1Changed();
  void overrideCoeff2Changed();
  void overrideCoeff3Changed();
  void overrideCoeff4Changed();
  void tempOrderChanged();
  void tempCoeffsChanged();
  void overrideTempCoeffsChanged();
  void overrideTempOrderChanged();
  void overrideTempCoeff0Changed();
  void overrideTempCoeff1Changed();
  void overrideTempCoeff2Changed();
  void overrideTempCoeff3Changed();
  void overrideTempCoeff4Changed();
  void overrideTempCoeff5Changed();
  void overrideTempCoeff6Changed();
  void backgroundTypeChanged();
  void backgroundValueChanged();
  void backgroundFileLoadedChanged();

private:
  enum ECheck : uint8_t
  {
    CheckCounts = 1,
    CheckRadiance = 2,
    CheckTemperature = 4,
  };

  double fittedCoeff(std::size_t k) const;
  double fittedTempCoeff(std::size_t k) const;
  double overrideCoeff(std::size_t k) const;
  double overrideTempCoeff(std::size_t k) const;
  void setOverrideCoeff(std::size_t k, double value);
  void setOverrideTempCoeff(std::size_t k, double value);
  void emitOverrideCoeffChanged(std::size_t k);
  void emitOverrideTempCoeffChanged(std::size_t k);
  // A limit written while the range is set by hand.
  void setRangeLimit(double CVemkFile::SCalPage::*limit, double value, void (UserCalibrationPageModel::*changed)());
  // Lookup parameters written by hand.
  void setLookupParameter(double CVemkFile::SCalPage::SLookup::*parameter, double value,
                          void (UserCalibrationPageModel::*changed)(), bool evenWhenAutomatic);
  // After one check value was typed: the other two when the page has the
  // points its fit needs, then the three signals.
  void runCheck(ECheck typed);
  void markDirty();
  void emitGraph(uint flags);

  std::shared_ptr<CVemkFile::SCalPage> m_page;
  UserCalibrationBackgroundCorrectionModel m_backgroundCorrection;
  ObjectListModel m_points{false};
  UserCalibrationTagListModel* m_tags = nullptr;
  bool m_lookupAutoRange = true;
  bool m_defaultGraphMade = false;
  uint8_t m_checkUnavailable = 0;
};

} // namespace qor::ir
