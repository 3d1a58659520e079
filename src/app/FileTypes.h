// The program's five named file types, registered at start-up before any window
// opens. Code refers to a type by its registered name ("PicTypesMac"), never by
// the module property. Held until finalisation (release() withdraws them).
#pragma once

#include "framework/services/FileType.h"

namespace glyphnote::FileTypes {

// Owned here and deleted by release(). Plain pointers on purpose: a process
// that ends without release() leaves them be, instead of withdrawing them from
// a registry that static destruction has already taken down.
inline FileType *pText = nullptr;
inline FileType *pAny = nullptr;
inline FileType *pPicTypesMac = nullptr;
inline FileType *pQuicktimePictures = nullptr;
inline FileType *pPictures = nullptr;

// Creates the five types and registers each once all its values are set.
void _Initialize();
// Releases the five types, which withdraws them from the registry.
void release();

} // namespace glyphnote::FileTypes
