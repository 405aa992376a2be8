#ifndef VELBO_ATELIER_FORM_LAYOUT_H
#define VELBO_ATELIER_FORM_LAYOUT_H

// The geometry of the Atelier's window, platform-free: where it opens, how
// its client area is shared between the form and the checks, and where
// each control goes once the window has grown (form_fields.h says how each
// one follows). All in pixels.

#include "atelier/form_fields.h"

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};
struct Size {
  int width = 0, height = 0;
};

// A control's box once its dialog has grown by `grown` (negative where it
// shrank): its template box moved and grown by quarters of it.
Box GrownBox(const Box& in_template, const Grow& grow, Size grown);

// The client area shared: the checks at the bottom, always in view, at
// least their template's height, growing by a third of what the client
// area has beyond both templates; the form's view takes the rest.
struct ClientShare {
  Box view;
  Box checks;
};
ClientShare ShareClient(Size client, Size form_template, Size checks_template);

// What the form does in a view of `view`: it grows by what the view has
// beyond its template, or, where the view is smaller, scrolls by up to the
// difference (the scroll bars' ranges).
struct FormFit {
  Size grown;
  Size scroll;
};
FormFit FitForm(Size view, Size form_template);

// The window's outer box when it opens: its natural size, cut to the work
// area (the screen less the task bar), centred in it.
Box PlaceInWorkArea(const Box& work_area, Size wanted);

#endif
