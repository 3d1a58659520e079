// Test helper: compiles a real Qt translation catalogue (.qm) with lrelease,
// so the text lookup is tested through the same files the program loads.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QXmlStreamWriter>

#include "framework/core/LocalizedString.h"

namespace glyphnote::testing {

using Translations = QList<QPair<QString, QString>>; // key, translation

// The lrelease program found at configure time; empty when there is none.
inline QString lreleaseProgram()
{
#ifdef GN_LRELEASE
    const QString path = QStringLiteral(GN_LRELEASE);
    return QFileInfo(path).isExecutable() ? path : QString();
#else
    return QString();
#endif
}

// Writes <folder>/glyphnote_<language>.qm holding translations in the program's
// context. Returns an empty text on success, otherwise what went wrong.
inline QString makeCatalogue(const QString &folder, const QString &language, const Translations &translations)
{
    const QString lrelease = lreleaseProgram();
    if (lrelease.isEmpty())
        return QStringLiteral("lrelease was not found when the tests were configured");
    QDir().mkpath(folder);
    const QString ts = folder + QStringLiteral("/glyphnote_") + language + QStringLiteral(".ts");
    QFile file(ts);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write ") + ts;
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), language);
    xml.writeStartElement(QStringLiteral("context"));
    xml.writeTextElement(QStringLiteral("name"), QString::fromLatin1(kTranslationContext));
    for (const auto &[key, translation] : translations) {
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeTextElement(QStringLiteral("source"), key);
        xml.writeTextElement(QStringLiteral("translation"), translation);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    file.close();

    QProcess process;
    process.start(lrelease, {QStringLiteral("-silent"), ts, QStringLiteral("-qm"),
                             folder + QStringLiteral("/glyphnote_") + language + QStringLiteral(".qm")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("lrelease failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString();
}

} // namespace glyphnote::testing
