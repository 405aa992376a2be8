/*
 * Integer geometry for the window: control boxes after growth, the split between the form's view
 * and the checks, the form's growth or scroll, and the box the window opens in.
 */
#include "atelier/form_layout.h"

#include <algorithm>

Box GrownBox(const Box& in_template, const Grow& grow, Size grown) {
  Box box = in_template;
  box.x += grown.width * grow.move_x / 4;
  box.width += grown.width * grow.size_x / 4;
  box.y += grown.height * grow.move_y / 4;
  box.height += grown.height * grow.size_y / 4;
  return box;
}

// With a client 700 high and templates of 400 and 200, extra is 100, so the checks get 200 + 33 =
// 233 and the view gets 467. A short client leaves the checks at their template height, capped at
// the client's height so the view never goes negative.
ClientShare ShareClient(Size client, Size form_template, Size checks_template) {
  const int extra = client.height - form_template.height - checks_template.height;
  const int checks_height = std::min(client.height, checks_template.height + std::max(0, extra / 3));
  ClientShare share;
  share.checks = Box{0, client.height - checks_height, client.width, checks_height};
  share.view = Box{0, 0, client.width, client.height - checks_height};
  return share;
}

FormFit FitForm(Size view, Size form_template) {
  FormFit fit;
  fit.grown = Size{std::max(0, view.width - form_template.width), std::max(0, view.height - form_template.height)};
  fit.scroll = Size{std::max(0, form_template.width - view.width), std::max(0, form_template.height - view.height)};
  return fit;
}

Box PlaceInWorkArea(const Box& work_area, Size wanted) {
  Box box;
  box.width = std::min(wanted.width, work_area.width);
  box.height = std::min(wanted.height, work_area.height);
  box.x = work_area.x + (work_area.width - box.width) / 2;
  box.y = work_area.y + (work_area.height - box.height) / 2;
  return box;
}
