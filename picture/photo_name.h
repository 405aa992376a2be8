#ifndef VELBO_PICTURE_PHOTO_NAME_H
#define VELBO_PICTURE_PHOTO_NAME_H

// The file names of prepared copies, in the French the quiz makers read:
// the picture's own name, a word for what was done, and .jpg.

#include <string>

#include "picture/photo_needs.h"

// The name of the copy of picture file `file` (UTF-8; a bare name or a
// path, whose folders and extension are dropped) that `needs` call for:
//   NAME-reduite.jpg   reduced, turned and flattened or not
//   NAME-tournee.jpg   turned only
//   NAME-aplatie.jpg   flattened (a PNG, made a JPEG on the way)
//   NAME-jpeg.jpg      only made a JPEG
// "" when it needs nothing. Both / and \ end a folder.
std::string PreparedName(const std::string& file, const PhotoNeeds& needs);

// `name` with a number before its extension, for when the name is taken:
// "loire-reduite.jpg" and 2 give "loire-reduite-2.jpg"; number 1 or less
// gives the name itself.
std::string NumberedName(const std::string& name, int number);

#endif
