// LocalizedString through real catalogues in a temporary application folder:
// the user's language picks the file, a missing catalogue or key gives the
// English default.
#include <QTemporaryDir>
#include <QTest>

#include "framework/core/LocalizedString.h"
#include "framework/core/SpecialFolder.h"
#include "framework/files/QmCatalogue.h"

using namespace glyphnote;
using glyphnote::testing::makeCatalogue;

class TestLocalizedString : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noCatalogueGivesDefault();
    void catalogueOfUserLanguage_data();
    void catalogueOfUserLanguage();

private:
    // A fresh folder per test, replaced in init; the previous QTemporaryDir removes its files when
    // destroyed.
    std::unique_ptr<QTemporaryDir> m_appFolder;
    // Where makeCatalogue writes the catalogues, under the application folder.
    QString translations() const { return m_appFolder->filePath(QStringLiteral("Resources/translations")); }
};

void TestLocalizedString::init()
{
    m_appFolder = std::make_unique<QTemporaryDir>();
    setApplicationFolderForTesting(m_appFolder->path());
    // Reloaded after pointing at the new folder so no catalogue loaded by an earlier test stays in
    // use.
    reloadLocalizedStringsForTesting();
}

void TestLocalizedString::cleanup()
{
    setApplicationFolderForTesting(QString());
    QLocale::setDefault(QLocale::system());
    // Reloaded again once the override and locale are back, so later code sees the real
    // application folder's catalogues.
    reloadLocalizedStringsForTesting();
}

void TestLocalizedString::noCatalogueGivesDefault()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const QString tm = QString::fromUtf8("Glyphnote\xE2\x84\xA2");
    // The fresh folder has no catalogue, so even with German the English default comes back
    // unchanged, non-ASCII text included.
    QCOMPARE(LocalizedString(QStringLiteral("Localize.kFileMenu"), QStringLiteral("&File")), QStringLiteral("&File"));
    QCOMPARE(LocalizedString(QStringLiteral("UpdatesWindow.kCheckingForUpdates"), tm), tm);
}

void TestLocalizedString::catalogueOfUserLanguage_data()
{
    QTest::addColumn<QString>("userLocale");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("expected");
    // A de_DE user falls back to the language-only file, de_AT finds its own language-and-country
    // file, and a French user ignores the German one.
    QTest::newRow("language-only-catalogue") << "de_DE" << "de" << QString::fromUtf8("&Datei \xC3\xA4");
    QTest::newRow("language-and-country-catalogue") << "de_AT" << "de_AT" << QString::fromUtf8("&Datei \xC3\xA4");
    QTest::newRow("other-language-installed") << "fr_FR" << "de" << "&File";
}

void TestLocalizedString::catalogueOfUserLanguage()
{
    QFETCH(QString, userLocale);
    QFETCH(QString, catalogue);
    const QString error = makeCatalogue(translations(), catalogue,
                                        {{QStringLiteral("Localize.kFileMenu"), QString::fromUtf8("&Datei \xC3\xA4")},
                                         {QStringLiteral("Localize.kEditMenu"), QString()}});
    // Without lrelease the test is skipped rather than failed.
    if (!error.isEmpty())
        QSKIP(qPrintable(error));
    // The language is set only after the catalogue exists and before any lookup.
    QLocale::setDefault(QLocale(userLocale));

    QTEST(LocalizedString(QStringLiteral("Localize.kFileMenu"), QStringLiteral("&File")), "expected");
    // Not in the catalogue, and present but untranslated: both the default.
    QCOMPARE(LocalizedString(QStringLiteral("Localize.kFileQuit"), QStringLiteral("Quit")), QStringLiteral("Quit"));
    QCOMPARE(LocalizedString(QStringLiteral("Localize.kEditMenu"), QStringLiteral("&Edit")), QStringLiteral("&Edit"));
}

QTEST_GUILESS_MAIN(TestLocalizedString)
#include "tst_localizedstring.moc"
