// Writes the translation template: a Qt Linguist file with one message per text
// constant, the constant's key as source text (the program looks translations up
// by key) and its English default as the note for the translator.
//   glyphnote_translation_template OUTPUT.ts
// A translator copies it to glyphnote_<language>.ts, fills in the translations,
// compiles it with lrelease and puts the .qm into Resources/translations.
#include <cstdio>

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QXmlStreamWriter>

#include "app/settings/TextConstants.h"
#include "framework/core/LocalizedString.h"

namespace {

void writeTemplate(QXmlStreamWriter &xml)
{
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("en"));
    xml.writeComment(QStringLiteral(
        " Copy to glyphnote_<language>.ts, translate, compile with lrelease and put the"
        " .qm file into the application folder's Resources/translations. "));
    xml.writeStartElement(QStringLiteral("context"));
    xml.writeTextElement(QStringLiteral("name"), QString::fromLatin1(glyphnote::kTranslationContext));
    for (const glyphnote::TextConstant &constant : glyphnote::TextConstants::all()) {
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeTextElement(QStringLiteral("source"), QString::fromUtf8(constant.key));
        // Carriage returns separate the rows of a menu; the note shows each row on
        // a line and tells how to write the separator, which XML would turn into a
        // line feed if typed as it is.
        QString note = QStringLiteral("English: ") + QString::fromUtf8(constant.englishDefault);
        if (note.contains(u'\r')) {
            note.replace(u'\r', u'\n');
            note += QStringLiteral("\n(one row per line above; separate the rows with &#13;)");
        }
        xml.writeTextElement(QStringLiteral("extracomment"), note);
        xml.writeStartElement(QStringLiteral("translation"));
        xml.writeAttribute(QStringLiteral("type"), QStringLiteral("unfinished"));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.ts\n", argv[0]);
        return 2;
    }
    // Written whole or not at all, so a failed run leaves no half file for the build.
    QSaveFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    QXmlStreamWriter xml(&file);
    writeTemplate(xml);
    if (xml.hasError() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
