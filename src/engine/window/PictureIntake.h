// The rules of the picture intake that do not need the window: which letter the
// character field is given after a guess, and where the open dialog starts.
// MainWindow::openScan and openScannedImage (PictureIntake.cpp) apply them.
#pragma once

#include <QString>

#include "framework/core/FolderItem.h"

namespace glyphnote::PictureIntake {

// A guess is proposed from this score on.
inline constexpr double kMinimumGuessScore = 0.3;

// The text the character field gets for a guessed letter and its score: the
// letter when the score reaches kMinimumGuessScore, otherwise empty.
QString proposedCharacter(const QString &letter, double match);

// The folder "samples" beside the application, or the user's home folder when
// that is missing.
FolderItemPtr initialPictureFolder();

// The message for a file that holds no picture.
QString notAPictureMessage();

// The message for a picture whose character the clean-up cannot keep: too
// small, or drawn in lines too thin, to compare with the fonts.
QString tooSmallMessage();

// The message for a file that is not there (any more): it names the file.
QString missingFileMessage(const QString &path);

} // namespace glyphnote::PictureIntake
