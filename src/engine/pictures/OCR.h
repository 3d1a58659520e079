// Guesses which letter a prepared character picture shows, so the user need not
// type it: renders a-z and A-Z in two reference fonts, brings each to the
// picture's size and keeps the best match score. One per guess; it holds its
// fitted source and the last result. Relies on the platform for the fonts.
#pragma once

#include <QString>

#include "framework/core/Picture.h"

namespace glyphnote {

class OCR
{
public:
    OCR() = default;
    virtual ~OCR() = default;

    // The fitted source (nil until set). Setting fits p into 50 by 50 without
    // enlarging it, then trims it; a nil p throws NilObjectException.
    PicturePtr Source() const { return mSource; }
    void Source(const PicturePtr &p);

    // The best letter for Source, or empty; sets match and matchchar. Without a
    // source returns empty and leaves both as they were.
    virtual QString Recognize();

    double match = 0;   // the winning score of the last Recognize
    QString matchchar;  // the winning letter of the last Recognize

    // The letters tried, lower case first, and the reference fonts in order.
    static const QString kLetters;
    static const QString kArial;
    static const QString kTimes;

    // One font's best letter and score.
    struct FontBest
    {
        double score = 0;
        QString letter;
    };
    // The better of the two fonts' results; a tie goes to Times.
    static FontBest decide(const FontBest &arial, const FontBest &times);

private:
    PicturePtr mSource;
};

} // namespace glyphnote
