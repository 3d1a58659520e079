// glyphnote-bench identify --manifest FILE [--auto-reduce]
// For each case: open the picture and prepare it as the intake does, guess its
// character, then score every family as the identification run does (the
// bad-font list not applied). One tab-separated line per case:
//   path, guess, guess score, rank of the best acceptable family, best family,
//   its percentage, the acceptable family's percentage, milliseconds
// and a summary line: top1=P% top5=P% guess=P% cases=N families=F median_ms=T
// --dump DIR also saves, per case, the prepared picture and the renderings of
// the best and the best acceptable family as the run compares them.
#include "BenchModes.h"
#include "BenchSupport.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "app/settings/AppGlobals.h"
#include "engine/identify/CharacterScore.h"
#include "engine/identify/FamilyList.h"
#include "engine/pictures/ImageClarifier.h"
#include "engine/pictures/OCR.h"
#include "engine/pictures/PictureRoutines.h"
#include "framework/core/FolderItem.h"

namespace glyphnote::bench {

namespace {

// One usable manifest line: the picture, the character it shows, and the families that count as a
// correct answer.
struct Case
{
    QString path;      // as written in the manifest
    QString file;      // resolved against the manifest's folder
    QString character;
    // Split on '|' with empty pieces dropped, and compared case-insensitively against the family
    // list.
    QStringList acceptable;
};

// Reads lines of the form path TAB character TAB families. Blank lines are skipped. Lines with
// fewer than three fields are reported on stderr and skipped. Fields after the third are ignored.
// *error is set only when the file cannot be opened, so callers test it rather than an empty
// result.
QList<Case> readManifest(const QString &manifest, QString *error)
{
    QFile file(manifest);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read the manifest ") + manifest;
        return {};
    }
    // Relative case paths resolve against the manifest's own folder, so the bench can be started
    // from any working directory.
    const QDir base = QFileInfo(manifest).absoluteDir();
    QList<Case> cases;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Only a '#' in the first column makes a comment. An indented '#' line is read as a case.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 3) {
            std::fprintf(stderr, "skipped manifest line: %s\n", qPrintable(line));
            continue;
        }
        cases.append({fields.at(0), base.absoluteFilePath(fields.at(0)), fields.at(1),
                      fields.at(2).split(QLatin1Char('|'), Qt::SkipEmptyParts)});
    }
    return cases;
}

// The intake's preparation of an opened picture; nil when it gives none.
PicturePtr prepared(const PicturePtr &opened)
{
    // The intake's order: 32-bit depth, then grayscale, then a threshold at 128, and only then the
    // clarifier, which may return nil.
    PicturePtr q = PictureRoutines::SetDepth(opened, 32);
    PictureRoutines::Grayscale(q);
    PictureRoutines::Threshold(q, 128);
    ImageClarifier clarifier;
    return clarifier.ClarifyImage(q);
}

// Returns exactly what comparePics is given for a family, so the dumped pictures show what was
// actually scored.
PicturePtr comparedRendering(const QString &family, const QString &character, int w, int h)
{
    return PictureRoutines::squish(
        PictureRoutines::TrimPicture(PictureRoutines::RenderText(w, h, family, character, true, 127, 1.0f)), w, h);
}

// Does nothing without a folder or a picture. Slashes in the case path become '_', so case
// "a/b.png" with what "best" is saved as "a_b.png.best.png". The folder is not created here.
void dump(const QString &folder, const QString &casePath, const char *what, const PicturePtr &picture)
{
    if (folder.isEmpty() || !picture)
        return;
    QString name = casePath;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    picture->image().save(folder + QLatin1Char('/') + name + QLatin1Char('.') + QLatin1String(what) + QStringLiteral(".png"));
}

// One decimal place, and "0.0" when whole is 0. For example, 7 of 8 gives "87.5".
QString percent(double part, double whole)
{
    return QString::number(whole > 0 ? part * 100.0 / whole : 0.0, 'f', 1);
}

} // namespace

int runIdentify(const QStringList &args)
{
    QString manifest;
    QString dumpFolder;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A flag that needs a value but comes last falls through to the unknown-argument branch
        // and exits with 2. --auto-reduce sets the global before any case is prepared, so it
        // changes the clarifier's behaviour for every case.
        if (args.at(i) == QLatin1String("--manifest") && i + 1 < args.size())
            manifest = args.at(++i);
        else if (args.at(i) == QLatin1String("--dump") && i + 1 < args.size())
            dumpFolder = args.at(++i);
        else if (args.at(i) == QLatin1String("--auto-reduce"))
            AppGlobals::gAutoReduce = true;
        else {
            std::fprintf(stderr, "unknown argument: %s\n", qPrintable(args.at(i)));
            return 2;
        }
    }
    if (manifest.isEmpty()) {
        std::fprintf(stderr, "usage: glyphnote-bench identify --manifest FILE [--auto-reduce] [--dump DIR]\n");
        return 2;
    }
    QString error;
    const QList<Case> cases = readManifest(manifest, &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // Messages the engine would show go to stderr, never to a dialog.
    messagesToStandardError();

    // Built once. Every case's scores vector is indexed in parallel with this list.
    const QStringList families = Identify::buildFamilyList();
    int top1 = 0;
    int top5 = 0;
    int guessed = 0;
    std::vector<double> milliseconds;
    for (const Case &c : cases) {
        QElapsedTimer timer;
        timer.start();
        // The timer spans opening, preparation, the guess and all family scoring, so ms is the
        // whole cost of one case.
        const PicturePtr opened = FolderItem::fromPath(c.file)->OpenAsPicture();
        const PicturePtr scanned = opened ? prepared(opened) : nullptr;
        // A failed case prints an error line, adds no time to the median, and still counts in the
        // summary's denominator.
        if (!scanned) {
            std::printf("%s\terror\t%s\n", qPrintable(c.path), opened ? "no picture after cleaning" : "not a picture");
            std::fflush(stdout);
            continue;
        }

        OCR ocr;
        ocr.Source(scanned);
        const QString guess = ocr.Recognize();
        // The guess must equal the manifest character exactly, including case.
        guessed += guess == c.character ? 1 : 0;

        const int w = scanned->Width();
        const int h = scanned->Height();
        // -1 marks a family that gave no score. Because the acceptable search starts at -1 with a
        // strict '>', such a family can never become the acceptable one.
        std::vector<float> scores(std::size_t(families.size()), -1.0f);
        for (qsizetype f = 0; f < families.size(); ++f) {
            if (const std::optional<float> score = Identify::scoreCharacter(scanned, families.at(f), c.character, w, h))
                scores[std::size_t(f)] = *score;
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        milliseconds.push_back(ms);

        // Starting from index 0 with a strict '>', ties go to the earlier family.
        qsizetype best = 0;
        qsizetype bestAcceptable = -1;
        float acceptableScore = -1.0f;
        for (qsizetype f = 0; f < families.size(); ++f) {
            if (scores[std::size_t(f)] > scores[std::size_t(best)])
                best = f;
            if (c.acceptable.contains(families.at(f), Qt::CaseInsensitive) && scores[std::size_t(f)] > acceptableScore) {
                acceptableScore = scores[std::size_t(f)];
                bestAcceptable = f;
            }
        }
        if (!dumpFolder.isEmpty() && !families.isEmpty()) {
            dump(dumpFolder, c.path, "prepared", scanned);
            dump(dumpFolder, c.path, "best", comparedRendering(families.at(best), c.character, w, h));
            if (bestAcceptable >= 0)
                dump(dumpFolder, c.path, "acceptable", comparedRendering(families.at(bestAcceptable), c.character, w, h));
        }
        QString rank = QStringLiteral("-");
        // The rank is 1 plus the number of families scoring strictly higher, so ties do not lower
        // it. For example, with scores 90, 85 and 85 (acceptable), higher is 1, so the rank is 2;
        // the case counts toward top5 but not top1.
        if (acceptableScore >= 0.0f) {
            const long higher = long(std::count_if(scores.begin(), scores.end(),
                                                   [acceptableScore](float s) { return s > acceptableScore; }));
            rank = QString::number(1 + higher);
            top1 += higher == 0 ? 1 : 0;
            top5 += higher < 5 ? 1 : 0;
        }
        // When no acceptable family has a score, the line shows rank "-" and an acceptable
        // percentage of -1.0.
        std::printf("%s\t%s\t%.3f\t%s\t%s\t%.1f\t%.1f\t%.0f\n", qPrintable(c.path), qPrintable(guess), ocr.match,
                    qPrintable(rank), families.isEmpty() ? "" : qPrintable(families.at(best)),
                    families.isEmpty() ? 0.0 : double(scores[std::size_t(best)]), double(acceptableScore), ms);
        std::fflush(stdout);
    }

    double median = 0.0;
    if (!milliseconds.empty()) {
        std::sort(milliseconds.begin(), milliseconds.end());
        // For an even count this takes the upper middle value: with four times it is the third
        // smallest.
        median = milliseconds[milliseconds.size() / 2];
    }
    const double n = double(cases.size()); // cases that failed to open count as misses
    std::printf("top1=%s%% top5=%s%% guess=%s%% cases=%lld families=%lld median_ms=%.0f\n",
                qPrintable(percent(top1, n)), qPrintable(percent(top5, n)), qPrintable(percent(guessed, n)),
                static_cast<long long>(cases.size()), static_cast<long long>(families.size()), median);
    // Returns 0 even when every case failed. Only argument and manifest errors give a non-zero
    // exit.
    return 0;
}

} // namespace glyphnote::bench
