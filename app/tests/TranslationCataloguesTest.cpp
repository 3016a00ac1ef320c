// The translation catalogues in resources/translations: one per language the
// views are offered in, all listing the same texts, each in the context the
// program looks it up in. That the sources give no text the catalogues lack
// is the ctest entry app.translations.complete (scripts/update-translations
// --check); these tests hold what each catalogue must contain.

#include "core/filter/ImageFilter.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QStringList kLanguages = {"cs_CZ", "da_DK", "de_DE", "el_GR", "en",    "es_ES", "et_EE", "fi_FI",
                                "fr_FR", "hu_HU", "it_IT", "ja_JP", "ko_KR", "nb_NO", "nl_NL", "pl_PL",
                                "pt_PT", "ru_RU", "sv_SE", "tr_TR", "zh_CN", "zh_TW"};

struct SMessage
{
  bool finished = false;
  QString translation;
};

struct SCatalogue
{
  QString language;
  // "context|source|disambiguation" to the entry.
  QMap<QString, SMessage> messages;
  QString error;
};

QString Key(const QString& context, const QString& source, const QString& disambiguation = QString())
{
  return context + QLatin1Char('|') + source + QLatin1Char('|') + disambiguation;
}

QString CataloguesDir()
{
  return QDir::cleanPath(QStringLiteral(QOR_APP_TESTS_SOURCE_DIR "/../../resources/translations"));
}

SCatalogue ReadCatalogue(const QString& path)
{
  SCatalogue catalogue;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    catalogue.error = QStringLiteral("cannot open ") + path;
    return catalogue;
  }
  QXmlStreamReader xml(&file);
  QString context;
  QString source;
  QString comment;
  SMessage message;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const auto name = xml.name();
      if (name == QLatin1String("TS")) {
        catalogue.language = xml.attributes().value(QLatin1String("language")).toString();
      } else if (name == QLatin1String("name")) {
        context = xml.readElementText();
      } else if (name == QLatin1String("message")) {
        source.clear();
        comment.clear();
        message = SMessage();
      } else if (name == QLatin1String("source")) {
        source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      } else if (name == QLatin1String("comment")) {
        comment = xml.readElementText();
      } else if (name == QLatin1String("translation")) {
        message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
        message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
      }
    } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
      catalogue.messages.insert(Key(context, source, comment), message);
    }
  }
  if (xml.hasError())
    catalogue.error = path + QStringLiteral(": ") + xml.errorString();
  return catalogue;
}

class TranslationCataloguesTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    for (const QString& language : kLanguages)
      s_catalogues.insert(language,
                          ReadCatalogue(CataloguesDir() + QStringLiteral("/Corvix_") + language + QStringLiteral(".ts")));
  }

  static const SCatalogue& Catalogue(const QString& language) { return s_catalogues[language]; }

  static inline QMap<QString, SCatalogue> s_catalogues;
};

TEST_F(TranslationCataloguesTest, OneCatalogueForEachLanguage)
{
  const QStringList files = QDir(CataloguesDir()).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
  QStringList expected;
  for (const QString& language : kLanguages)
    expected.append(QStringLiteral("Corvix_") + language + QStringLiteral(".ts"));
  expected.sort();
  EXPECT_EQ(files, expected);
  for (const QString& language : kLanguages) {
    const SCatalogue& catalogue = Catalogue(language);
    EXPECT_TRUE(catalogue.error.isEmpty()) << catalogue.error.toStdString();
    EXPECT_EQ(catalogue.language, language);
  }
}

TEST_F(TranslationCataloguesTest, EveryCatalogueListsTheSameTexts)
{
  const QList<QString> english = Catalogue(QStringLiteral("en")).messages.keys();
  ASSERT_FALSE(english.isEmpty());
  const QSet<QString> expected(english.begin(), english.end());
  for (const QString& language : kLanguages) {
    const QList<QString> keys = Catalogue(language).messages.keys();
    const QSet<QString> listed(keys.begin(), keys.end());
    for (const QString& key : expected - listed)
      ADD_FAILURE() << language.toStdString() << " lacks " << key.toStdString();
    for (const QString& key : listed - expected)
      ADD_FAILURE() << language.toStdString() << " alone lists " << key.toStdString();
  }
}

// Nobody has translated yet: every text waits for its translator, except
// the English corrections of keys that keep a misspelling.
TEST_F(TranslationCataloguesTest, OnlyTheEnglishCorrectionsAreTranslated)
{
  for (const QString& language : kLanguages) {
    const SCatalogue& catalogue = Catalogue(language);
    for (auto it = catalogue.messages.begin(); it != catalogue.messages.end(); ++it) {
      if (language == QLatin1String("en") && it->finished) {
        const QString source = it.key().section(QLatin1Char('|'), 1, 1);
        EXPECT_FALSE(it->translation.isEmpty()) << it.key().toStdString();
        EXPECT_NE(it->translation, source) << it.key().toStdString();
        continue;
      }
      EXPECT_FALSE(it->finished) << language.toStdString() << " " << it.key().toStdString();
      EXPECT_TRUE(it->translation.isEmpty()) << language.toStdString() << " " << it.key().toStdString();
    }
  }
}

// A text of each library's views and models, under the context it is
// looked up in: a view's file name, a model's class or declared context,
// with its disambiguation where it has one.
TEST_F(TranslationCataloguesTest, TextsOfEachLibraryAreListed)
{
  const struct
  {
    const char* where;
    const char* context;
    const char* source;
    const char* disambiguation;
  } texts[] = {
      {"a view of the application", "ConfigurationForm", "Use Transport Layer Time", ""},
      {"a view text with its disambiguation", "AppConfigIconsBar", "Add Tab", "adding a new tab, as in a web browser"},
      {"a view of the camera views", "CustomCameraSelectorDialog", "Custom Select", ""},
      {"the application's command line", "main", "Enable verbose logging.", ""},
      {"an application model", "FileDialogHelper", "ATS files", ""},
      {"a view of the document library", "FovCalculatorItem", "Method:", ""},
      {"a calibration view of the document library", "IntroConfig", "User Calibration Process", ""},
      {"the document worker", "DocumentModelWorker", "File Playback", ""},
      {"the worker's failure reasons", "DocumentModelWorker", "Specified path+file is not writeable.", ""},
      {"the image view's ROI texts", "RoiImageView", "N/A", "physical area"},
      {"a document library model", "ImageEnhancementModel", "Fusion", ""},
      {"the field-of-view units of the calculator", "FovCalculatorModel", "milliradians", ""},
      {"the field-of-view units of the spatial calibration", "SpatialCalibrationModel", "milliradians", ""},
      {"the interface library's file dialog", "WidgetFileDialog", "Select Folder", ""},
  };
  for (const QString& language : kLanguages) {
    const SCatalogue& catalogue = Catalogue(language);
    for (const auto& text : texts)
      EXPECT_TRUE(catalogue.messages.contains(Key(QLatin1String(text.context), QString::fromUtf8(text.source),
                                                  QString::fromUtf8(text.disambiguation))))
          << language.toStdString() << " lacks " << text.where << ": " << text.context << " " << text.source;
  }
}

// The filter names come from the image library and are translated in the
// metadata module's context when the image view lists them.
TEST_F(TranslationCataloguesTest, EveryFilterNameIsListed)
{
  std::vector<std::string> names;
  qor::ir::GetImageFilterNames(names);
  ASSERT_FALSE(names.empty());
  for (const QString& language : kLanguages) {
    const SCatalogue& catalogue = Catalogue(language);
    for (const std::string& name : names)
      EXPECT_TRUE(catalogue.messages.contains(Key(QStringLiteral("MetadataModule"), QString::fromStdString(name))))
          << language.toStdString() << " lacks the filter " << name;
  }
}

} // namespace
