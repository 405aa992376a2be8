#ifndef VELBO_ATELIER_PICTURE_PREVIEW_H
#define VELBO_ATELIER_PICTURE_PREVIEW_H

#include <windows.h>

#include <string>

// The preview of a picture file (path in UTF-8) as the player shows it:
// decoded by the player's own means (the OLE loader for JPEG, GIF and BMP,
// our decoder for PNG) and fitted into box x box pixels by the player's own
// fitting. A bitmap the caller owns, or null when the file cannot be read or
// decoded.
HBITMAP LoadPicturePreview(const std::string& path, int box);

#endif
