#ifndef VELBO_PICTURE_PICTURE_FIT_H
#define VELBO_PICTURE_PICTURE_FIT_H

// The size a picture of width x height takes once fitted into a box of
// box_width x box_height: scaled by one factor, keeping its aspect ratio,
// so that it fills the box in one direction and stays inside it in the
// other. Small pictures are enlarged, large ones reduced.
struct FittedSize {
  int width;
  int height;
};

// False, with a zero size, when the picture or the box has no area.
bool FitPictureSize(int width, int height, int box_width, int box_height, FittedSize* fitted);

#endif
